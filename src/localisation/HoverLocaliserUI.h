#pragma once
// Keeps the title and description of the ToolTipItemHover beside it in the
// current language, from two text keys; the tooltip's font size stays.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "localisation/LocalisationSystem.h"
#include "localisation/LocalisedString.h"

class ToolTipItemHover;

class HoverLocaliserUI : public engine::Component {
 public:
  // [0] the title key, [1] the description key.
  std::vector<LocalisedString> localisedString = {LocalisedString(), LocalisedString()};

  // Appends "_" and the text of `key` to the tooltip's title, and keeps it
  // there (in the current language) through later language changes.
  void AppendName(const std::string& key);

  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<HoverLocaliserUI>& t);

 private:
  void Apply();

  std::string language;
  // The language `language` names, so that each frame compares two numbers.
  LocalisationSystem::Language seen_ = LocalisationSystem::Language::English;
  std::vector<LocalisedString> appended;
  engine::Ref<ToolTipItemHover> itemHover;
  int oldFontsize = 0;
};
