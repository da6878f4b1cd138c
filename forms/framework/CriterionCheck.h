#pragma once
// The selection criterion a user types runs only as a condition inside the screen's own statement.
// A text that would end that statement or add another one is refused before anything runs: a ";",
// a parenthesis closed that was not opened or left open, a quote or comment left open (a "--"
// comment must end with a line break, or it would swallow the rest of the statement).
#include <string>
#include <string_view>

// Empty when the text stands as one condition; otherwise the reason, for the user.
std::string CriterionProblem(std::string_view criterion);
