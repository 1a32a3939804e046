#pragma once
// The battle's money wallet, beside Core. Gains count up on the display 5 a
// frame; spending shows at once. Every change recolours the unit bar.
#include "engine/core/Component.h"

namespace engine {
class Text;
}
class MouseController;

class MoneySystem : public engine::Component {
 public:
  int money = 0;
  engine::Ref<engine::Text> moneyText;

  void Start() override;
  void Update() override;
  bool Check(int moneyValue) const { return money >= moneyValue; }
  void Add(int v);
  void Sub(int v);
  int shown() const { return moneydif; }

  static void Reflect(engine::TypeBuilder<MoneySystem>& t);

 private:
  engine::Ref<MouseController> mouseController;
  int moneydif = 0;
};
