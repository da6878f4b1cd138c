#pragma once
// Pieces the library's form descriptions share: the white toolbar strip at the top of every screen,
// its buttons and the popup-menu items.
#include "vcl/FormDescription.h"
#include <string>
#include <vector>

// Panel_ToolBar (top-aligned, 37 high, white, no bevel) with the 5-pixel white Panel_TopToolBar,
// ToolBar1 (hints shown) and the bottom line Bevel_Panel.
std::vector<TComponentDescription> ToolBarPanel(int width, int buttonWidth, int buttonHeight = 26);
// A flat speed button of ToolBar1 at `left`.
TComponentDescription ToolBarButton(const std::string& name, const std::string& caption,
                                    const std::string& hint, int left, int width,
                                    TDescribedValues properties = {}, TDescribedValues handlers = {});
// A menu item of `menu` (a caption "-" is a separator).
TComponentDescription MenuItem(const std::string& menu, const std::string& name, const std::string& caption,
                               const std::string& shortCut = "", const std::string& handler = "");
// The lists one after the other.
std::vector<TComponentDescription>
Components(std::initializer_list<std::vector<TComponentDescription>> parts);
