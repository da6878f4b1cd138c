/*
 * Checks when the exported EspecieCobranca call opens its screen, depending on the modal flag and
 * on how far the server's clock is from the local one. Each test shifts the clock through
 * ServerClock, calls the plug-in, then reads the recorded messages and counts the windows left in
 * Screen.
 */
#include "PluginFixture.h"
#include "db/oracle/OracleDialect.h"
#include "vcl/Screen.h"
#include "vcl/SimulatedUser.h"

namespace {
// Times are in days, so a minute is 1/1440 and the three-hour limit, 180 minutes, is 0.125.
constexpr double kMinute = 1.0 / (24 * 60);

// The offset is static, shared by the whole process; the destructor puts it back to zero even when
// an assertion leaves the test early.
struct ServerClock {
    explicit ServerClock(double offsetDays) { oracle::OracleDialect::SetServerClockOffset(offsetDays); }
    ~ServerClock() { oracle::OracleDialect::SetServerClockOffset(0); }
};

int LibraryForms(const char* className) {
    int n = 0;
    for (int i = 0; i < Screen->FormCount(); ++i)
        n += Screen->Forms(i)->ClassName() == className;
    return n;
}
} // namespace

TEST_F(PluginFixture, TheServerClockMayDifferByLessThanThreeHours) {
    Sync();
    screen->WhenModal("TF_Especie_Cobranca", [](TCustomForm& form) { TSimulatedUser(form).Close(); });
    // One minute inside the limit on either side, 2 h 59 min ahead and behind.
    for (double offset : {179 * kMinute, -179 * kMinute}) {
        ServerClock clock(offset);
        plugin->EspecieCobranca(true);
    }
    EXPECT_EQ(screen->ModalShows().size(), 2u);
    EXPECT_TRUE(screen->Messages().empty());
    EXPECT_EQ(LibraryForms("TF_Especie_Cobranca"), 0); // destroyed after each modal session
}

TEST_F(PluginFixture, AServerClockThreeHoursAwayWarnsAndShowsNoScreen) {
    Sync();
    for (double offset : {181 * kMinute, -181 * kMinute}) {
        ServerClock clock(offset);
        plugin->EspecieCobranca(true);
    }
    EXPECT_TRUE(screen->ModalShows().empty());
    ASSERT_EQ(screen->Messages().size(), 2u);
    EXPECT_EQ(screen->Messages()[0].Kind, mtWarning);
    EXPECT_EQ(screen->Messages()[0].Text, "Data/hora do servidor é muito diferente do computador local.");
    EXPECT_EQ(LibraryForms("TF_Especie_Cobranca"), 0);
}

TEST_F(PluginFixture, WithoutTheModalFlagTheScreenStaysOpenAndNeverWarns) {
    Sync();
    // Ten hours off, far past the limit that makes the modal call warn.
    ServerClock clock(600 * kMinute);
    plugin->EspecieCobranca(false);
    plugin->EspecieCobranca(false);
    EXPECT_TRUE(screen->Messages().empty());
    EXPECT_EQ(LibraryForms("TF_Especie_Cobranca"), 2);
    // LibExit, then unloading, leaves no window of the library behind.
    plugin->Exit();
    EXPECT_EQ(LibraryForms("TF_PesquisaGlobal5Report"), 1); // goes with the application at unload
    plugin->Unload();
    EXPECT_EQ(Screen->FormCount(), 0);
}
