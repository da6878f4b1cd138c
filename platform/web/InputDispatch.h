#pragma once
// Applies one input of the page to the forms, on the forms' thread, through the framework's user
// input path (vcl/UserInput.h). An input names its form and control by their names; it reaches only
// the topmost form while a modal one shows. The message and input boxes take their answers in the
// screen driver, not here.
//
//   {"action":"click"|"dblclick"|"focus", "form":F, "control":C}
//   {"action":"text", "form":F, "control":C, "text":T}          types T over the control's text
//   {"action":"choose", "form":F, "control":C, "index":I}       list entry, radio item, tab
//   {"action":"row", "form":F, "control":C, "row":R, "column":K, "ctrl":B, "shift":B, "double":B}
//   {"action":"title", "form":F, "control":C, "column":K}
//   {"action":"cell", "form":F, "control":C, "row":R, "column":K, "editor":"text"|"check"|"button",
//    "text":T, "button":N}                                     a grid cell edited in place
//   {"action":"menu", "form":F, "item":M}                       a popup-menu item by name
//   {"action":"key", "form":F, "key":"Tab", "ctrl":B, "shift":B, "alt":B}
//   {"action":"close", "form":F}                                the window's close button
#include <nlohmann/json_fwd.hpp>
#include <string>

// Returns empty when the input ran, else why it was refused (a stale or malformed input: the user
// saw a screen that has changed since).
std::string ApplyPageInput(const nlohmann::json& input);
// The key code of a key name as the page sends it ("Enter", "F3", "ArrowDown", "s"); 0 if unknown.
unsigned short KeyCodeOf(const std::string& name);
