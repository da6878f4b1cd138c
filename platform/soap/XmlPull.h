#pragma once
// A pull reader over UTF-8 XML text that has been through the bounded first pass (XmlScan.h): start
// tags with their attributes, text pieces and end tags in document order, read in place from the
// buffer without building a tree. What the tree reader would have refused as not well-formed raises
// TXmlPull::TMalformed where it is found. Comments and processing instructions are passed over, text
// at document level too; a run of blanks alone between two marks is no piece (CDATA always is one);
// references are decoded as the tree reader decoded them, blanks inside attribute values become
// spaces.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// Names and namespaces are short and compared for every element: a plain loop is quicker than a
// library compare.
inline bool SameXmlName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

class TXmlPull {
  public:
    struct TAttribute {
        std::string_view Name;
        std::string_view Value; // stays valid while the reader lives
    };
    enum class TNode { Element, Text, End };
    struct TMalformed {
        size_t Offset;
        const char* Reason;
    };

    // Reads `xml` from `at`: the document's start, or the first byte of an element's start tag (the
    // reader then ends with that element).
    explicit TXmlPull(std::string_view xml, size_t at = 0);

    // The next node inside the element last entered: a child's start tag (the reader enters it), a
    // text piece, or the element's end (the reader leaves it). At document level, End is the end of
    // the document.
    TNode Next();
    // The element last entered: its qualified name, its attributes (until the next call of Next)
    // and where its start tag begins.
    std::string_view Name() const { return name_; }
    const std::vector<TAttribute>& Attributes() const { return attributes_; }
    const TAttribute* Attribute(std::string_view name) const;
    size_t ElementStart() const { return elementStart_; }
    // The text piece last read, until the next piece; in place when it is a view of the text read
    // (no reference decoded in it), and then as long as that text.
    std::string_view Text() const { return text_; }
    bool TextInPlace() const { return text_.data() != textBuffer_.data(); }
    size_t Offset() const { return static_cast<size_t>(p_ - begin_); }
    size_t Depth() const { return open_.size(); }

    // Leaves the element last entered, passing over what is left of it.
    void Skip();
    // Reads what is left of the document.
    void Finish();

  private:
    [[noreturn]] void Malformed(const char* at, const char* reason) const;
    void StartTag();
    void EndTag();
    void PassOver(); // a comment or processing instruction
    std::string_view Decoded(std::string_view raw, bool attribute, std::string& into) const;

    const char* begin_;
    const char* p_;
    const char* end_;
    std::vector<std::string_view> open_; // names of the elements entered and not left
    bool emptyTag_ = false;              // the element last entered ended with "/>"
    bool skipping_ = false;              // texts are checked, not decoded
    std::string_view name_;
    std::string_view text_;
    std::vector<TAttribute> attributes_;
    std::string textBuffer_;
    std::deque<std::string> values_; // attribute values that decoding changed
    size_t elementStart_ = 0;
};
