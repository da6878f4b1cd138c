#pragma once
// The current user's rights on the screen, as the host session answers them; true means forbidden.
struct TSessionRights {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads the rights once through the library's database (the temporary query goes on every path).
TSessionRights ReadSessionRights();
