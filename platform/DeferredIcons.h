#pragma once
// The style's icons that a window makes at once but shows seldom, read from their files only when
// first drawn: the menu bar's overflow arrow, made with every menu bar and shown only when the
// window is too narrow for its menus, would otherwise load every image format plugin at start.
namespace platform {

// Puts the application's current style behind a proxy that defers those icons; call once, after
// the application object and before the first window.
void DeferRarelyShownIcons();

}  // namespace platform
