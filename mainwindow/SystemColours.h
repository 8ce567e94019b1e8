#pragma once

#include <QPalette>

// The window's colours are named by the role they play; the desktop's palette
// supplies their values. These are the palette roles that play them.
inline constexpr QPalette::ColorRole clBtnFace = QPalette::Window;
inline constexpr QPalette::ColorRole clWindow = QPalette::Base;
inline constexpr QPalette::ColorRole clActiveBorder = QPalette::Button;
