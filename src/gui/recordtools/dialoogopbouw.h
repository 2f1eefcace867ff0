#pragma once

#include <Qt>

// What the forms of the three record dialogs cannot hold and share.
namespace DialoogOpbouw {

// A title bar without buttons: the dialogs close through their own SLUITEN or Escape.
inline constexpr Qt::WindowFlags Venster = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

} // namespace DialoogOpbouw
