/*
 * Builds description records only; no control is created here. Parents are linked by name, so the
 * result of ToolBarButton needs a ToolBarPanel beside it to supply ToolBar1, and Components joins
 * such lists into one.
 */
#include "ToolBarDescription.h"

std::vector<TComponentDescription> ToolBarPanel(int width, int buttonWidth, int buttonHeight) {
    const TDescribedValues white = {{"Align", "alTop"}, {"Color", "clWhite"}, {"BevelOuter", "bvNone"}};
    // The heights fill the panel's 37: 5 for the strip, 30 for the toolbar from y = 5 and 2 for
    // the line from y = 35. The parent panel stands before its children.
    return {
        {.Kind = "TPanel", .Name = "Panel_ToolBar", .Bounds = TBounds{0, 0, width, 37}, .Properties = white},
        {.Kind = "TPanel",
         .Name = "Panel_TopToolBar",
         .Parent = "Panel_ToolBar",
         .Bounds = TBounds{0, 0, width, 5},
         .Properties = white},
        {.Kind = "TToolBar",
         .Name = "ToolBar1",
         .Parent = "Panel_ToolBar",
         .Bounds = TBounds{0, 5, width, 30},
         .Properties = {{"ButtonWidth", std::to_string(buttonWidth)},
                        {"ButtonHeight", std::to_string(buttonHeight)},
                        {"Color", "clWhite"},
                        {"ShowHint", "True"}}},
        {.Kind = "TBevel",
         .Name = "Bevel_Panel",
         .Parent = "Panel_ToolBar",
         .Bounds = TBounds{0, 35, width, 2},
         .Properties = {{"Align", "alBottom"}, {"Shape", "bsBottomLine"}}},
    };
}

TComponentDescription ToolBarButton(const std::string& name, const std::string& caption,
                                    const std::string& hint, int left, int width, TDescribedValues properties,
                                    TDescribedValues handlers) {
    // Goes in front of the caller's properties, which keep their order after it; the list came by
    // value, so the caller's own stays unchanged.
    properties.insert(properties.begin(), {"Flat", "True"});
    return {.Kind = "TSpeedButton",
            .Name = name,
            .Parent = "ToolBar1",
            .Caption = caption,
            .Hint = hint,
            .Bounds = TBounds{left, 0, width, 26},
            .Properties = std::move(properties),
            .Handlers = std::move(handlers)};
}

TComponentDescription MenuItem(const std::string& menu, const std::string& name, const std::string& caption,
                               const std::string& shortCut, const std::string& handler) {
    TComponentDescription d{.Kind = "TMenuItem", .Name = name, .Parent = menu, .Caption = caption};
    // An empty shortcut or handler leaves no entry at all, rather than one with an empty value.
    if (!shortCut.empty()) d.Properties.push_back({"ShortCut", shortCut});
    if (!handler.empty()) d.Handlers.push_back({"OnClick", handler});
    return d;
}

std::vector<TComponentDescription>
Components(std::initializer_list<std::vector<TComponentDescription>> parts) {
    std::vector<TComponentDescription> all;
    // Keeps the order of the lists and of the records in each; repeated names are not looked for.
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
