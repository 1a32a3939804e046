#pragma once
// The enums of text widgets: style, alignment inside the rectangle and what
// happens to lines wider than it.
#include "engine/core/FieldCodec.h"

namespace engine {

enum class FontStyle { Normal, Bold };
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };

const EnumTable& EnumNames(FontStyle);
const EnumTable& EnumNames(TextAnchor);
const EnumTable& EnumNames(HorizontalWrapMode);

}  // namespace engine
