#pragma once
// Whether an upgrade entry is bought at the start of a battle or applied by
// the active tool.
#include "engine/core/FieldCodec.h"

enum class UpgradeType { Passive = 0, Avtivable = 1 };

const engine::EnumTable& EnumNames(UpgradeType);
