/*
 * Builds the default NEXTVAL call and SET ROLE statement that an engine's target may override,
 * plus a final tree pass that leaves the tree unchanged.
 */
#include "Target.h"

namespace oracle {

Nodes Target::NextValue(const std::string& dottedSequence) const {
    Nodes args{Node{Token{TokenKind::String, dottedSequence}, {}, false}};
    return {Node::Word("NEXTVAL"), Node::Group(std::move(args))};
}

std::string Target::SetRole(const std::string& role, const std::optional<std::string>& password) const {
    // Both values become string literals; a missing password is passed as NULL.
    const auto quoted = [](const std::string& text) { return RenderToken(Token{TokenKind::String, text}); };
    const std::string call = "SELECT ORA_SET_ROLE(" + quoted(role) + ", ";
    if (!password) return call + "NULL)";
    return call + quoted(*password) + ") SET_ROLE"; // the password exactly as written
}

void Target::Adjust(Nodes&, bool) const {}

} // namespace oracle
