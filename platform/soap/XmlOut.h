#pragma once
// A small XML text builder for envelopes: escaping, UTF-8 or ISO-8859-1 output, and namespace
// prefixes declared where first needed and reused by the elements inside.
#include <string>
#include <string_view>
#include <vector>

class TXmlOut {
  public:
    explicit TXmlOut(bool latin1) : latin1_(latin1) {}

    // "<prefix:name" for an element of `ns` (empty: unqualified), declaring the prefix when needed.
    // Returns the scope mark to hand to End.
    size_t Start(std::string_view name, std::string_view ns);
    // Declares `ns` on the element being started, so that the elements inside reuse it.
    void Declare(std::string_view ns);
    void Attribute(std::string_view qname, std::string_view value);
    // An attribute whose value is a qualified name in `ns` (xsi:type="p:T").
    void QNameAttribute(std::string_view qname, std::string_view ns, std::string_view local);
    void CloseStart() { out_ += '>'; }
    void CloseEmpty(size_t mark);
    void End(std::string_view name, std::string_view ns, size_t mark);
    void Text(std::string_view text);
    void Raw(std::string_view xml) { out_ += xml; }
    // Makes `prefix` stand for `ns` from here on without writing a declaration (the envelope's own).
    void Bind(std::string_view ns, std::string prefix);

    std::string& Buffer() { return out_; }

  private:
    const std::string* PrefixOf(std::string_view ns) const;
    void Escaped(std::string_view text, bool attribute);
    struct Binding {
        std::string ns;
        std::string prefix;
    };
    std::string out_;
    bool latin1_;
    std::vector<Binding> scope_;
    int counter_ = 0;
};
