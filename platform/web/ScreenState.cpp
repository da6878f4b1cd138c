/*
 * Turns the forms that show into JSON texts, one per form, and puts the box being asked, the
 * cursor and the notice into one more. Each form's control tree is walked recursively, with small
 * helpers for colours, fonts, menus and grids. Picture bytes stay out of the JSON: they go into
 * the caller's file table under an id made from their content, and the JSON holds only a /file/
 * address. Pictures are kept from one call to the next and dropped once a screen no longer names
 * them.
 */
#include "ScreenState.h"
#include "rtl/FormThread.h"
#include "vcl/CustomForm.h"
#include "vcl/Screen.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>

using json = nlohmann::json;

namespace {
// A colour of clNone or clDefault becomes null. TColor holds red in its lowest byte, so the parts
// are taken from low to high: 0x0080FF gives "#ff8000".
json Color(TColor color) {
    if (color == clNone || color == clDefault) return nullptr;
    const int32_t rgb = ColorToRGB(color);
    // "#rrggbb" and its closing zero fill the eight bytes exactly; the masks below keep each part
    // to two digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    return text;
}

json Font(const TFont& font) {
    return {{"name", font.Name},
            {"size", font.Size()},
            {"bold", font.Style.Contains(fsBold)},
            {"italic", font.Style.Contains(fsItalic)},
            {"underline", font.Style.Contains(fsUnderline)},
            {"color", Color(font.Color)}};
}

// The switch has no default, so a compiler that warns about enums can point out a kind added
// later. Until it gets a case, such a kind is drawn as a panel.
const char* KindName(TDrawingKind kind) {
    switch (kind) {
    case dkPanel:
        return "panel";
    case dkGroup:
        return "group";
    case dkForm:
        return "form";
    case dkLabel:
        return "label";
    case dkButton:
        return "button";
    case dkEdit:
        return "edit";
    case dkMemo:
        return "memo";
    case dkCheckBox:
        return "check";
    case dkRadioButton:
        return "radio";
    case dkRadioGroup:
        return "radiogroup";
    case dkComboBox:
        return "combo";
    case dkListBox:
        return "list";
    case dkGrid:
        return "grid";
    case dkPageControl:
        return "pages";
    case dkTabSheet:
        return "tab";
    case dkImage:
        return "image";
    case dkBevel:
        return "bevel";
    }
    return "panel";
}

const char* AlignmentName(TAlignment a) {
    return a == taRightJustify ? "right" : a == taCenter ? "center" : "left";
}

// Calls itself for the submenus. An item without any gets an empty "items" array, which also ends
// the recursion.
json Menu(const std::vector<TDrawingMenuItem>& items) {
    json list = json::array();
    for (const auto& item : items)
        list.push_back({{"name", item.Name},
                        {"caption", item.Caption},
                        {"shortcut", item.ShortCut},
                        {"enabled", item.Enabled},
                        {"checked", item.Checked},
                        {"line", item.Line},
                        {"items", Menu(item.Items)}});
    return list;
}

// A column without an editor gives an empty text and not null, so "editor" is a string for each
// column.
const char* EditorName(TDrawingCellEditor editor) {
    switch (editor) {
    case ceText:
        return "text";
    case ceCheck:
        return "check";
    case ceButton:
        return "button";
    case ceNone:
        break;
    }
    return "";
}

// Cells carry no column number, only their place in the row's list. "rowCount" comes from the
// grid's own count and need not equal the length of "rows".
json Grid(const TDrawingGrid& g) {
    json columns = json::array();
    for (const auto& c : g.Columns)
        columns.push_back({{"index", c.Index},
                           {"field", c.Field},
                           {"title", c.Title},
                           {"width", c.Width},
                           {"align", AlignmentName(c.Alignment)},
                           {"titleAlign", AlignmentName(c.TitleAlignment)},
                           {"editor", EditorName(c.Editor)},
                           {"buttons", c.Buttons}});
    json rows = json::array();
    for (const auto& r : g.Rows) {
        json cells = json::array();
        for (const auto& cell : r.Cells)
            cells.push_back({{"text", cell.Text},
                             {"color", Color(cell.Color)},
                             {"textColor", Color(cell.TextColor)},
                             {"bold", cell.Bold}});
        rows.push_back({{"position", r.Position},
                        {"current", r.Current},
                        {"selected", r.Selected},
                        {"cells", std::move(cells)}});
    }
    return {{"columns", std::move(columns)},
            {"rows", std::move(rows)},
            {"rowCount", g.RowCount},
            {"topRow", g.TopRow},
            {"visibleRows", g.VisibleRows},
            {"rowHeight", g.RowHeight},
            {"autoWidth", g.AutoWidth},
            {"footer", g.Footer},
            {"titles", g.Titles},
            {"multiSelect", g.MultiSelect},
            {"rowSelect", g.RowSelect}};
}

// "warning", "error", "information", "confirmation", "custom".
std::string DialogTypeName(TMsgDlgType type) {
    // Skips two characters and lowers the first one left: "mtWarning" becomes "warning". The cast
    // to unsigned char is needed because tolower is undefined for negative values.
    std::string name = MsgDlgTypeName(type) + 2; // without "mt"
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

// Report pages carry their number (from 1), so the page can show them as pages.
void MarkPages(json& control, const std::vector<std::string>& pages) {
    // Works on the finished JSON, so images are matched by name at any depth. With pages {"P1",
    // "P2"}, the image "P2" gets page 2; if a name is listed twice, its last place wins.
    if (control.value("kind", "") == "image")
        for (size_t i = 0; i < pages.size(); ++i)
            if (control.value("name", "") == pages[i]) control["page"] = i + 1;
    if (control.contains("children"))
        for (json& child : control["children"])
            MarkPages(child, pages);
}

// The four centred placements reach the page as one flag, so it is not told what the form is
// centred on.
bool CenteredPosition(TPosition p) {
    return p == poScreenCenter || p == poDesktopCenter || p == poMainFormCenter || p == poOwnerFormCenter;
}
} // namespace

// Used in both directions: Describe writes these names and the screen driver looks answers up in
// them. A button missing from the list can be neither shown nor answered. It is a vector because
// the order counts.
const std::vector<std::pair<TMsgDlgBtn, const char*>>& PageButtonNames() {
    static const std::vector<std::pair<TMsgDlgBtn, const char*>> names{
        {mbYes, "Yes"},           {mbNo, "No"},       {mbOK, "OK"},
        {mbCancel, "Cancel"},     {mbAbort, "Abort"}, {mbRetry, "Retry"},
        {mbIgnore, "Ignore"},     {mbAll, "All"},     {mbNoToAll, "NoToAll"},
        {mbYesToAll, "YesToAll"}, {mbHelp, "Help"}};
    return names;
}

// Modal forms are left out of the first pass and added after it, so none appears twice. With A, B
// and C on the screen and B modal, the result is A, C, B. Hidden forms are skipped in both passes.
std::vector<TCustomForm*> ShownForms() {
    std::vector<TCustomForm*> forms;
    const auto& modal = ModalForms();
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        if (f->Visible() && std::find(modal.begin(), modal.end(), f) == modal.end()) forms.push_back(f);
    }
    for (TCustomForm* f : modal)
        if (f->Visible()) forms.push_back(f);
    return forms;
}

// The id is made from the hash and the length of the bytes, so the same picture keeps its address
// from one screen to the next, and controls showing equal bytes share one entry. std::hash
// promises equal results only within one run, so ids mean nothing to another.
std::string TScreenDescriber::PictureId(const std::string& bytes, const char* contentType,
                                        std::map<std::string, TServedFile>& files) {
    const std::string id =
        "p" + std::to_string(std::hash<std::string>{}(bytes)) + "-" + std::to_string(bytes.size());
    // A new id yields a null pointer here, and only then are the bytes copied.
    auto& kept = pictures_[id];
    if (!kept) kept = std::make_shared<const std::string>(bytes);
    // Entered on each call, even for a kept picture: the table is filled afresh for each screen,
    // and an id absent from it is dropped from pictures_ at the end of Describe.
    files[id] = {contentType, kept, ""};
    return id;
}

// `files` should come in empty. Ids left in it from an earlier screen would keep their pictures in
// memory.
TPublishedScreen TScreenDescriber::Describe(const TScreenExtras& extras,
                                            std::map<std::string, TServedFile>& files) {
    AssertFormThread("describing the screen");
    // A std::function, because the lambda calls itself by name for the children. It captures by
    // reference and is used only within this call.
    std::function<json(const TControl*)> control = [&](const TControl* c) {
        TControlDrawing d;
        c->DescribeForDrawing(d);
        json j = {{"name", d.Name},          {"class", d.ClassName},   {"kind", KindName(d.Kind)},
                  {"left", d.Left},          {"top", d.Top},           {"width", d.Width},
                  {"height", d.Height},      {"visible", d.Visible},   {"enabled", d.Enabled},
                  {"color", Color(d.Color)}, {"font", Font(d.Font)},   {"hint", d.Hint},
                  {"text", d.Text},          {"readOnly", d.ReadOnly}, {"tabOrder", d.TabOrder},
                  {"tabStop", d.TabStop},    {"focused", d.Focused},   {"align", AlignmentName(d.Alignment)}};
        // Members such as "menu", "borderless", "picture" and "children" are left out when there
        // is nothing to tell, so a reader must take their absence as none or false.
        if (!d.PopupMenu.empty()) j["menu"] = Menu(d.PopupMenu);
        if (d.Borderless) j["borderless"] = true;
        switch (d.Kind) {
        case dkButton:
            j["default"] = d.Default;
            j["cancel"] = d.Cancel;
            // A button is down only when Checked is exactly 1; check boxes and radio buttons below
            // pass the value on as it is.
            j["down"] = d.Checked == 1;
            break;
        case dkEdit:
        case dkMemo:
            j["password"] = d.Password;
            j["maxLength"] = d.MaxLength;
            break;
        case dkCheckBox:
        case dkRadioButton:
            j["checked"] = d.Checked;
            break;
        case dkLabel:
            j["clip"] = d.Clipped;
            break;
        case dkRadioGroup:
        case dkComboBox:
        case dkListBox:
            j["items"] = d.Items;
            j["itemIndex"] = d.ItemIndex;
            j["columns"] = d.Columns;
            j["editable"] = d.Editable;
            break;
        case dkGrid:
            j["grid"] = Grid(d.Grid);
            break;
        case dkPageControl: {
            json tabs = json::array();
            for (const auto& t : d.Tabs)
                tabs.push_back({{"caption", t.Caption}, {"visible", t.Visible}});
            j["tabs"] = std::move(tabs);
            j["tabIndex"] = d.TabIndex;
            break;
        }
        case dkImage:
            if (d.Picture) {
                // Any format other than PNG, JPEG and GIF is served as a bitmap.
                const char* type = d.Picture->Format() == gfPng    ? "image/png"
                                   : d.Picture->Format() == gfJpeg ? "image/jpeg"
                                   : d.Picture->Format() == gfGif  ? "image/gif"
                                                                   : "image/bmp";
                // PictureId enters the bytes in `files` while making the address, so the JSON does
                // not name a picture the table lacks.
                j["picture"] = "/file/" + PictureId(d.Picture->Bytes(), type, files);
            }
            break;
        default:
            break;
        }
        if (!d.Children.empty()) {
            json children = json::array();
            for (const TControl* child : d.Children)
                children.push_back(control(child));
            j["children"] = std::move(children);
        }
        return j;
    };

    TPublishedScreen published;
    const std::vector<TCustomForm*> shown = ShownForms();
    for (size_t i = 0; i < shown.size(); ++i) {
        TCustomForm* form = shown[i];
        // Alignment is brought up to date first, since the next line already writes the positions
        // and sizes into the JSON.
        form->Realign();
        json f = control(form);
        f["centered"] = CenteredPosition(form->Position);
        f["modal"] = form->Modal();
        // ShownForms puts the top form last: of three forms, the one at index 2 is topmost.
        f["topmost"] = i + 1 == shown.size();
        const TWinControl* focused = form->ActiveControl();
        f["focusedControl"] = focused ? focused->Name() : "";
        // Offers are found by the form's address, which also makes the file's id. The prefix "d"
        // keeps it apart from picture ids, which start with "p".
        if (auto offer = extras.Offers.find(form); offer != extras.Offers.end()) {
            const std::string id = "d" + std::to_string(reinterpret_cast<uintptr_t>(form));
            files[id] = {offer->second.ContentType, offer->second.Bytes, offer->second.FileName};
            f["download"] = {{"url", "/file/" + id},
                             {"caption", offer->second.Caption},
                             {"fileName", offer->second.FileName}};
            // Has to run before the dump below, which turns the form into text.
            MarkPages(f, offer->second.PageImages);
        }
        // Texts from the database may hold malformed bytes: they are replaced, never a failure.
        published.Forms.emplace_back(form->Name(), f.dump(-1, ' ', false, json::error_handler_t::replace));
    }

    // Stays null when no box is being asked. If both requests were set, the message box would be
    // the one shown.
    json dialog = nullptr;
    if (extras.Message) {
        json buttons = json::array();
        // Goes through the list of names and not the set of buttons, which fixes the order on the
        // page.
        for (const auto& [button, name] : PageButtonNames())
            if (extras.Message->Buttons.Contains(button)) buttons.push_back(name);
        dialog = {{"kind", "message"},
                  {"type", DialogTypeName(extras.Message->Kind)},
                  {"text", extras.Message->Text},
                  {"caption", extras.Message->Caption},
                  {"buttons", std::move(buttons)}};
    } else if (extras.Input) {
        dialog = {{"kind", "input"},
                  {"caption", extras.Input->Caption},
                  {"prompt", extras.Input->Prompt},
                  {"value", extras.Input->Value}};
    }
    // Drops the pictures this screen did not name. Their bytes live on while another holder, such
    // as an already published file table, still shares them.
    std::erase_if(pictures_, [&](const auto& kept) { return !files.count(kept.first); });
    const TCursor cursor = Screen->Cursor();
    json others = {{"dialog", std::move(dialog)},
                   {"hourglass", cursor == crHourGlass || cursor == crSQLWait || cursor == crAppStart},
                   {"notice", extras.Notice}};
    published.Others = others.dump(-1, ' ', false, json::error_handler_t::replace);
    return published;
}
