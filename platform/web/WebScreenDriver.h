#pragma once
// The screen driver of a browser. The forms keep running on their own thread (the one that made
// the driver), in their modal loops; the driver publishes what they show to a state board after
// each input and takes the next input from the board's queue. The HTTP threads (WebServer.h) only
// ever see the board. Message and input boxes wait for their answer the same way.
#include "ScreenState.h"
#include "StateBoard.h"
#include "vcl/ScreenDriver.h"
#include <map>
#include <nlohmann/json_fwd.hpp>

// The board was asked to stop (SIGINT, SIGTERM): passes through every handler up to the main loop.
class EScreenStopped : public EDriverFailure {
    using EDriverFailure::EDriverFailure;
};

class TWebScreenDriver : public TScreenDriver {
  public:
    // Installs itself and claims the calling thread as the forms' thread.
    explicit TWebScreenDriver(TStateBoard& board);
    ~TWebScreenDriver() override;
    TWebScreenDriver(const TWebScreenDriver&) = delete;
    TWebScreenDriver& operator=(const TWebScreenDriver&) = delete;

    void RunModal(TCustomForm& form) override;
    // Until app.Terminated() or a stop; a stop terminates the application and returns.
    void RunApplication(TApplication& app) override;
    TModalResult MessageBox(const TMessageBoxRequest& request) override;
    bool InputQuery(TInputBoxRequest& request) override;
    void FormDestroyed(TCustomForm& form) override;

    // While `form` shows, the page offers this file with a button.
    void OfferFile(const TCustomForm& form, TFileOffer offer);
    // Describes the screen to the board now.
    void Publish();

  private:
    // Publishes, waits for the next input (the page shows the form thread idle meanwhile).
    nlohmann::json NextInput();
    void Dispatch(const nlohmann::json& input);
    // A box asked after a stop: true while unwinding (it gets the answer that changes nothing),
    // otherwise the stop goes on as EScreenStopped.
    bool StoppedWhileUnwinding() const;

    TStateBoard& board_;
    TScreenDriver* previous_;
    TScreenDescriber describer_;
    TScreenExtras extras_;
};
