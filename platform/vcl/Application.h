#pragma once
// The application object of a module. The host and the plug-in each have their own: a form reaches
// its application through its owner chain (ApplicationOf), never through a process-wide variable.
// Each module keeps its own `Application` pointer (ModuleApplication.h).
#include "CustomForm.h"
#include "DialogTypes.h"
#include "rtl/Component.h"
#include "rtl/Exceptions.h"
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

using HWND = uintptr_t;
using TExceptionEvent = std::function<void(TObject* sender, const Exception& e)>;

class TApplication : public TComponent {
  public:
    explicit TApplication(TComponent* owner = nullptr);
    ~TApplication() override;
    std::string ClassName() const override { return "TApplication"; }

    std::string Title;
    std::string ExeName; // set by the host: the path of its executable
    bool ShowMainForm = true;

    // Creates a form or data module owned by the application and stores it in `reference`; the first
    // form becomes the main form. OnCreate runs once the object is fully constructed.
    template <class T> void CreateForm(T*& reference) {
        reference = nullptr;
        T* instance = new T(this);
        reference = instance;
        if constexpr (std::is_base_of_v<TCustomForm, T>)
            if (!mainForm_.Get()) mainForm_.Set(instance);
        instance->AfterConstruction();
    }
    TCustomForm* MainForm() const { return mainForm_.Get(); }

    // The window handle: a module's application has none until asked.
    HWND Handle();
    bool HandleAllocated() const { return handle_ != 0; }
    void CreateHandle();

    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    // Shows the main form and runs the screen driver's main loop.
    void Run();
    // Lets waiting input run and destroys released forms.
    void ProcessMessages();

    // Call inside a catch block: EAbort is swallowed; any other exception goes to OnException when
    // assigned, otherwise to ShowException. An exception escaping OnException is shown by ShowException.
    void HandleException(TObject* sender);
    // The plain error box: the message (with a final period added as the original does) under the title.
    void ShowException(const std::exception& e);
    TExceptionEvent OnException;

    int MessageBox(const std::string& text, const std::string& caption = "", int flags = MB_OK);

  private:
    TComponentRef<TCustomForm> mainForm_;
    HWND handle_ = 0;
    bool terminated_ = false;
};

// The application whose owner chain holds the component (through its form for an unowned control).
TApplication* ApplicationOf(const TComponent* component);
// Call inside a catch block: routes the exception to the application of `sender` (the plain error
// box when it has none). EDriverFailure passes through.
void HandleUserException(TObject* sender);
