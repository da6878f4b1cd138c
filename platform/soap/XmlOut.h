#pragma once
// A small XML text builder for envelopes: escaping, UTF-8 or ISO-8859-1 output, and namespace
// prefixes declared where first needed and reused by the elements inside. It writes into one buffer
// that grows ahead of the text, so that most pieces are a plain copy.
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TXmlOut {
  public:
    // Writes into `buffer`'s memory, whatever it held.
    explicit TXmlOut(bool latin1, std::string buffer = {}) : out_(std::move(buffer)), latin1_(latin1) {
        out_.resize(out_.capacity());
    }

    // An element being written: where its namespace scope began and the binding its name uses.
    struct TOpen {
        size_t Mark;
        int Binding; // -1: unqualified
    };
    // "<prefix:name" for an element of `ns` (empty: unqualified), declaring the prefix when needed.
    // Namespaces handed to the builder must outlive it.
    TOpen Start(std::string_view name, std::string_view ns);
    // Declares `ns` on the element being started, so that the elements inside reuse it.
    void Declare(std::string_view ns);
    void Attribute(std::string_view qname, std::string_view value);
    // An attribute whose value is a qualified name in `ns` (xsi:type="p:T").
    void QNameAttribute(std::string_view qname, std::string_view ns, std::string_view local);
    void CloseStart() { Raw(">"); }
    void CloseEmpty(const TOpen& open);
    void End(std::string_view name, const TOpen& open);
    void Text(std::string_view text) { Escaped(text, false); }
    void Raw(std::string_view xml) {
        Ensure(xml.size());
        Put(xml);
    }
    // Makes `prefix` stand for `ns` from here on without writing a declaration (the envelope's own).
    void Bind(std::string_view ns, std::string_view prefix);

    // Room for `bytes` more, so that the buffer does not grow while they are written.
    void Reserve(size_t bytes) { Ensure(bytes); }
    size_t Size() const { return used_; }
    std::string Take();

  private:
    struct Binding {
        std::string_view ns;
        char prefix[12]; // "SOAP-ENV", "ns12"...
        size_t prefixSize;
        std::string_view Prefix() const { return {prefix, prefixSize}; }
    };
    int BindingOf(std::string_view ns) const;
    int Add(std::string_view ns, std::string_view prefix);
    int AddNumbered(std::string_view ns);
    void Declaration(const Binding& b);
    void Escaped(std::string_view text, bool attribute);
    void Ensure(size_t bytes) {
        if (out_.size() - used_ < bytes) Grow(bytes);
    }
    void Grow(size_t bytes);
    // Only after Ensure.
    void Put(std::string_view s) {
        std::memcpy(out_.data() + used_, s.data(), s.size());
        used_ += s.size();
    }
    void Put(char c) { out_[used_++] = c; }

    std::string out_; // written up to used_; beyond it, room
    size_t used_ = 0;
    bool latin1_;
    std::vector<Binding> scope_;
    int counter_ = 0;
};
