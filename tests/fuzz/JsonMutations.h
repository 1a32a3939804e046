#pragma once
// Changes to a JSON file that keep it JSON: a value swapped for an edge value
// or for another value of the same file, a key or list entry dropped or
// doubled. They reach the checks of a loader behind the parser.
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "fuzz/Mutator.h"

namespace fuzz {

class JsonMutations {
 public:
  // Bases that do not parse are left to the byte changes.
  explicit JsonMutations(const Mutator& m) {
    for (size_t i = 0; i < m.baseCount(); ++i) {
      try {
        docs_.push_back(engine::Json::parse(m.base(i)));
      } catch (const std::exception&) {
        docs_.push_back(engine::Json());
      }
    }
  }

  std::string operator()(Rng& r, size_t b) const {
    engine::Json doc = docs_[b];
    size_t steps = 1 + (r.OneIn(3) ? r.Below(4) : 0);
    for (size_t i = 0; i < steps; ++i) Change(r, doc);
    return doc.dump(1, ' ', false, engine::Json::error_handler_t::replace);
  }

 private:
  struct Node {
    engine::Json* value;
    engine::Json* parent;  // null for the root
  };

  static void Collect(engine::Json& j, engine::Json* parent, std::vector<Node>& out) {
    out.push_back({&j, parent});
    if (j.is_structured())
      for (auto& child : j) Collect(child, &j, out);
  }

  static engine::Json Edge(Rng& r) {
    using engine::Json;
    switch (r.Below(22)) {
      case 0: return -1;
      case 1: return 0;
      case 2: return 2147483647;
      case 3: return 2147483648ll;
      case 4: return -2147483649ll;
      case 5: return 18446744073709551615ull;
      case 6: return 1e300;
      case 7: return -1e300;
      case 8: return 1e-300;
      case 9: return -0.0;
      case 10: return "";
      case 11: return "#";
      case 12: return "@Missing";
      case 13: return "#Nowhere/Child";
      case 14: return nullptr;
      case 15: return true;
      case 16: return Json::array();
      case 17: return Json::object();
      case 18: return Json::array({1, 2, 3});
      case 19: return Json::array({0.5, -1e9, 3, 4});
      case 20: return std::string(5000, 'x');
      default: return 0.5;
    }
  }

  static void Change(Rng& r, engine::Json& doc) {
    std::vector<Node> nodes;
    Collect(doc, nullptr, nodes);
    Node n = nodes[r.Below(nodes.size())];
    switch (r.Below(6)) {
      case 0:
      case 1: *n.value = Edge(r); break;
      case 2: {  // a value of another place, of another shape most times
        engine::Json copy = *nodes[r.Below(nodes.size())].value;
        *n.value = std::move(copy);
        break;
      }
      case 3: {  // drop it
        if (!n.parent) break;
        if (n.parent->is_object()) {
          for (auto it = n.parent->begin(); it != n.parent->end(); ++it)
            if (&*it == n.value) {
              n.parent->erase(it.key());
              break;
            }
        } else {
          auto& a = *n.parent;
          for (size_t i = 0; i < a.size(); ++i)
            if (&a[i] == n.value) {
              a.erase(i);
              break;
            }
        }
        break;
      }
      case 4: {  // a number nudged to a neighbour or far away
        if (!n.value->is_number()) break;
        double v = n.value->get<double>();
        const double to[] = {v + 1, v - 1, -v, v * 1000, v / 3, 0};
        double w = to[r.Below(6)];
        if (n.value->is_number_integer() && w == static_cast<double>(static_cast<long long>(w)))
          *n.value = static_cast<long long>(w);
        else
          *n.value = w;
        break;
      }
      default: {  // a list entry doubled, or a list emptied
        if (!n.value->is_array()) break;
        if (n.value->empty() || r.OneIn(4)) {
          *n.value = engine::Json::array();
        } else {
          engine::Json copy = (*n.value)[r.Below(n.value->size())];
          n.value->push_back(std::move(copy));
        }
        break;
      }
    }
  }

  std::vector<engine::Json> docs_;
};

}  // namespace fuzz
