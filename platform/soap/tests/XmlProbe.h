/*
 * Parses an envelope once and answers questions about it by walking the pugixml tree. A test
 * checks Ok() first, reaches an element with At(), and passes that node to the static helpers.
 * Nodes are handles into the document held here, so they must not be used after the probe is gone.
 */
#pragma once
// Looking into written envelopes by local names, namespaces resolved, for the tests.
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

class XmlProbe {
  public:
    // The text is read as a C string, so parsing stops at a zero byte.
    explicit XmlProbe(const std::string& xml) { ok_ = doc_.load_string(xml.c_str()); }
    bool Ok() const { return ok_; }
    // The first element at a path of local names below the Body ("EnviarPedido/pedido/Numero").
    pugi::xml_node At(std::string_view path) const {
        pugi::xml_node n = Body();
        size_t from = 0;
        // An empty path or a trailing slash gives an empty step, which matches no element, so the
        // result is a null node.
        while (n && from <= path.size()) {
            const size_t slash = path.find('/', from);
            const std::string_view step =
                path.substr(from, slash == std::string_view::npos ? path.npos : slash - from);
            pugi::xml_node found;
            // The first match is final: if a later sibling of the same name holds the rest of the
            // path, it is not tried.
            for (pugi::xml_node c = n.first_child(); c && !found; c = c.next_sibling())
                if (c.type() == pugi::node_element && Local(c.name()) == step) found = c;
            n = found;
            if (slash == std::string_view::npos) break;
            from = slash + 1;
        }
        return n;
    }
    static std::string_view Local(std::string_view q) {
        const size_t c = q.find(':');
        return c == q.npos ? q : q.substr(c + 1);
    }
    // The namespace an element's name is in.
    static std::string Namespace(pugi::xml_node e) {
        const std::string_view q = e.name();
        const size_t c = q.find(':');
        const std::string attr = c == q.npos ? "xmlns" : "xmlns:" + std::string(q.substr(0, c));
        // The search starts at the element itself, so the nearest declaration wins over outer
        // ones. An undeclared prefix gives an empty string.
        for (pugi::xml_node n = e; n; n = n.parent())
            if (auto a = n.attribute(attr.c_str())) return a.value();
        return "";
    }
    static size_t Children(pugi::xml_node e, std::string_view local = "") {
        size_t n = 0;
        for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element && (local.empty() || Local(c.name()) == local)) ++n;
        return n;
    }
    // Compares the literal prefix xsi and the word "true"; a missing attribute reads as empty and
    // so counts as not nil.
    static bool IsNil(pugi::xml_node e) { return std::string_view(e.attribute("xsi:nil").value()) == "true"; }

  private:
    pugi::xml_node Body() const {
        return doc_.document_element().find_child([](pugi::xml_node c) { return Local(c.name()) == "Body"; });
    }
    pugi::xml_document doc_;
    bool ok_ = false;
};
