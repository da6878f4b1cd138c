#pragma once
// The collection-type screens as the host opens them: the built plug-in attached to a demo host
// database (on each engine), its export called with the modal flag, and the scripted screen as the
// user.
#include "db/Query.h"
#include "library/tests/PluginFixture.h"
#include "vcl/SimulatedUser.h"
#include <functional>
#include <string>
#include <vector>

class CollectionTypesTest : public OnEachEngine<PluginFixture> {
  public:
    // The working row: the browse form's query, reached from the browse or the detail form.
    static TQuery& Row(TSimulatedUser& user);
    static void MoveTo(TQuery& q, int id);
    // Leaves the detail form without saving.
    static void Discard(TSimulatedUser& detail);
    static std::string ActiveName(TSimulatedUser& user);

  protected:
    using TScript = std::function<void(TSimulatedUser& user)>;

    void SetUp() override;
    // Opens the browse through the export, runs `script` on it and closes it.
    void OnBrowse(TScript script);
    // What the user does on every detail form shown from now on.
    void OnDetail(TScript script);
    // New (or Alter of the row `id`) from the browse, with `script` on the detail form.
    void NewRow(TScript script);
    void AlterRow(int id, TScript script);

    // One value of the host database as text ("<null>" for NULL, "<none>" without a row).
    std::string Value(const std::string& sql);
    // The next lookup dialog records its rows (first column) in `offered` and chooses the row whose
    // first cell is `code`.
    void PickInLookup(std::vector<std::vector<std::string>>& offered, const std::string& code);
    // The last message box that was not a question.
    const TRecordedMessage* LastNotice() const;
};
