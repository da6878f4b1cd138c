/*
 * Works out the colours and font of grid cells by laying styles over a default. Find picks the
 * style for one slot, Apply copies only the parts that style assigns, and the public methods call
 * them from general to specific, so a later layer overrides an earlier one.
 */
#include "cxStyles.h"

TcxStyle* TcxStyleRepository::CreateStyle(const std::string& name) {
    auto* style = new TcxStyle(this);
    if (!name.empty()) style->SetName(name);
    return style;
}

// The first style found is used whole: an own Content style that sets just Color hides the sheet's
// Content style, text colour included.
TcxStyle* TcxGridTableViewStyles::Find(TComponentRef<TcxStyle> TcxGridStyleSlots::*slot) const {
    if (TcxStyle* own = (Own.*slot).Get()) return own;
    if (TcxGridTableViewStyleSheet* sheet = styleSheet_.Get()) return (sheet->Styles.*slot).Get();
    return nullptr;
}

namespace {
void Apply(TcxCellStyle& out, const TcxStyle* s) {
    if (!s) return;
    if (s->Color != clNone) out.Color = s->Color;
    if (s->TextColor != clNone) out.TextColor = s->TextColor;
    if (s->FontAssigned) out.Font = s->Font;
}
} // namespace

TcxCellStyle TcxGridTableViewStyles::ContentStyle(int recordIndex, bool selected, bool gridFocused) const {
    TcxCellStyle out;
    Apply(out, Find(&TcxGridStyleSlots::Content));
    Apply(out, Find(recordIndex % 2 == 0 ? &TcxGridStyleSlots::ContentEven : &TcxGridStyleSlots::ContentOdd));
    if (selected) {
        // An unfocused grid without an Inactive style falls back to Selection, then to the system
        // highlight colours.
        TcxStyle* s = gridFocused ? nullptr : Find(&TcxGridStyleSlots::Inactive);
        if (!s) s = Find(&TcxGridStyleSlots::Selection);
        if (s)
            Apply(out, s);
        else {
            out.Color = clHighlight;
            out.TextColor = clHighlightText;
        }
    }
    return out;
}

TcxCellStyle TcxGridTableViewStyles::HeaderStyle() const {
    TcxCellStyle out{clBtnFace, clBtnText, {}};
    Apply(out, Find(&TcxGridStyleSlots::Header));
    return out;
}

TcxCellStyle TcxGridTableViewStyles::FooterStyle() const {
    TcxCellStyle out{clBtnFace, clBtnText, {}};
    Apply(out, Find(&TcxGridStyleSlots::Footer));
    return out;
}
