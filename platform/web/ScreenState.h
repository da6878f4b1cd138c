#pragma once
// The screen as the page draws it, described on the forms' thread from the controls' own drawing
// descriptions (vcl/ControlDrawing.h): the open forms bottom to top with their controls, the
// message or input box being asked, the cursor. Pictures and offered files go to a file table
// that the page reaches by id.
#include "StateBoard.h"
#include "vcl/ScreenDriver.h"
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TCustomForm;

// A file a form offers to save while it shows (the print preview's PDF).
struct TFileOffer {
    std::string Caption; // the button's text
    std::string FileName;
    std::string ContentType;
    std::shared_ptr<const std::string> Bytes;
    std::vector<std::string> PageImages; // names of the form's pictures that are report pages, in order
};

struct TScreenExtras {
    const TMessageBoxRequest* Message = nullptr;
    const TInputBoxRequest* Input = nullptr;
    std::map<const TCustomForm*, TFileOffer> Offers;
    std::string Notice; // why the last input was refused, for the person at the page
};

// The names the page gives the buttons of a message box, in the order it shows them.
const std::vector<std::pair<TMsgDlgBtn, const char*>>& PageButtonNames();

// The forms that show, bottom to top: the modal ones last, innermost on top.
std::vector<TCustomForm*> ShownForms();

class TScreenDescriber {
  public:
    // The screen, a JSON object per form; `files` receives every file it names. Grids describe the
    // rows in their windows only, so the cost follows what shows, not what is stored.
    TPublishedScreen Describe(const TScreenExtras& extras, std::map<std::string, TServedFile>& files);

  private:
    std::string PictureId(const std::string& bytes, const char* contentType,
                          std::map<std::string, TServedFile>& files);
    // Pictures already copied, by id, so an unchanged page is not copied again.
    std::map<std::string, std::shared_ptr<const std::string>> pictures_;
};
