/*
 * Turns JSON scene and template files into live game objects. ContentReader reads the text into a
 * document, Parser checks that against the component registry and makes a ParsedFile, and Builder
 * creates objects from it: plain fields are set at once, references after the whole file is built,
 * and validators run when the outermost load closes. Templates that a file names load during its
 * parse, which leads back here through Resources. Parsed files stay in the engine's data for later
 * loads. The current load and the list of loading templates are unlocked statics, so loads must
 * stay on one thread.
 */
#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include <sys/stat.h>

#include "engine/content/ColorText.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"

namespace engine {

using json = nlohmann::json;

namespace {

// ---------------------------------------------------------------- parsed form
// A file is parsed and checked completely before any object exists; only references wait for the build.

struct ParsedRef {
    // Read by Builder::FindPath: in a scene it starts with the name of a root object, in a
    // template it is relative to the root, where "" and "." mean the root itself.
    std::string path;
    std::string component;  // the "component" key, when given
};

// glm's vectors (constructed zeroed here) have no noexcept copy, so nothing that holds one would
// move when a vector of it grows: the parsed tree was copied, branch by branch, as it was read.
// Their copies cannot throw; the parsed types say so.
#define PARSED_MOVES_NOEXCEPT(T)              \
    T() = default;                            \
    T(const T&) = default;                    \
    T(T&&) noexcept = default;                \
    T& operator=(const T&) = default;         \
    T& operator=(T&&) noexcept = default

// Parsed files are kept between loads: references and arrays, rare among values, are held apart to
// keep each value small.
struct ParsedScalar {
    PARSED_MOVES_NOEXCEPT(ParsedScalar);
    // Stays as default-constructed when the file says null, and for references and template
    // values, which use the two indexes below instead.
    FieldScalar value;
    // -1 also stands for a null reference, which Builder::Resolve turns into std::monostate.
    int ref = -1;          // a reference: its entry in ParsedFile::refs
    int templateUse = -1;  // a template value: its entry in ParsedFile::templates
};

// An array field's items; most fields hold one value and no list.
class ParsedItems {
public:
    ParsedItems() = default;
    ParsedItems(ParsedItems&&) noexcept = default;
    ParsedItems& operator=(ParsedItems&&) noexcept = default;
    // The list is allocated with the first item. An empty JSON array therefore looks the same here
    // as a field without a list, and FieldInfo::isArray is what tells the two apart.
    void push_back(ParsedScalar item) {
        if (!m_Items) m_Items = std::make_unique<std::vector<ParsedScalar>>();
        m_Items->push_back(std::move(item));
    }
    size_t size() const { return m_Items ? m_Items->size() : 0; }
    // Needs i < size(): without items there is no vector behind the pointer to index.
    const ParsedScalar& operator[](size_t i) const { return (*m_Items)[i]; }
    // Without a list, begin and end are both null, so a range-for over the items runs zero times.
    const ParsedScalar* begin() const { return m_Items ? m_Items->data() : nullptr; }
    const ParsedScalar* end() const { return m_Items ? m_Items->data() + m_Items->size() : nullptr; }
    void shrink_to_fit() {
        if (m_Items) m_Items->shrink_to_fit();
    }

private:
    std::unique_ptr<std::vector<ParsedScalar>> m_Items;
};

// Can be moved but not copied, because its items sit behind a unique_ptr.
struct ParsedField {
    ParsedField() = default;
    ParsedField(ParsedField&&) noexcept = default;
    ParsedField& operator=(ParsedField&&) noexcept = default;
    // Points into the registry's ComponentType. The cache stores the registry generation beside
    // each parse and passes over an entry from another generation, so a lookup does not bring back
    // stale pointers.
    const FieldInfo* info = nullptr;
    ParsedScalar scalar;
    ParsedItems items;
    // These kinds name other objects of the file, which may be built later than the component that
    // holds the field. Builder::Apply puts them off until ResolveReferences. Needs info to be set.
    bool HasRefs() const {
        return info->kind == FieldKind::Object || info->kind == FieldKind::Point || info->kind == FieldKind::Component;
    }
};

struct ParsedComponent {
    const ComponentType* type = nullptr;
    std::optional<bool> enabled;
    std::string path;  // overrides: the child of the instance it applies to, "" for the root
    std::vector<ParsedField> fields;
};

// An empty optional means that the file did not give the key. Builder::Fill then leaves the
// object's value alone, which is how a template instance keeps what its template set.
struct ParsedObject {
    PARSED_MOVES_NOEXCEPT(ParsedObject);
    std::string path;  // for messages
    std::optional<std::string> name, tag;
    std::optional<int> layer;
    std::optional<bool> isStatic, active;
    std::optional<Vector3> position, rotation, scale;
    int templateUse = -1;  // a template instance: its entry in ParsedFile::templates (which holds its path)
    std::vector<ParsedComponent> components, overrides;
    std::vector<ParsedObject> children;
};

#undef PARSED_MOVES_NOEXCEPT
// When a vector grows it moves its elements only if the move cannot throw or no copy is declared.
// ParsedObject declares a copy, so a member whose move may throw would bring the copying back;
// this stops the build instead.
static_assert(std::is_nothrow_move_constructible_v<ParsedObject>);

// Values not given stay empty, and ApplyRender leaves those at the defaults it has just reset.
struct ParsedRender {
    std::optional<Color> sky, ambient, fogColor, lightColor;
    std::optional<float> fogDensity, lightIntensity, shadowStrength;
    std::optional<bool> fog;
    std::optional<Vector3> lightDirection;
};

// A template the file names, in the order the file names them. The parsed form holds no template
// itself, so that keeping it does not keep the templates it names loaded.
struct TemplateUse {
    std::string path, objPath, label;
    std::optional<std::string> nameTaken;  // an instance without a name of its own is named after it
};

// The indexes held in the objects (templateUse, ref) count into the two lists below, so neither
// list may be reordered or thinned out after the parse.
struct ParsedFile {
    std::string file;
    std::optional<ParsedRender> render;
    std::vector<ParsedObject> objects;  // a template has exactly one
    std::vector<TemplateUse> templates;
    std::vector<ParsedRef> refs;  // by ParsedScalar::ref
};

// What the file's templates are in this load, by their TemplateUse index.
using Resolved = std::vector<std::shared_ptr<Template>>;

// ---------------------------------------------------------------- helpers

std::string Got(const json& j) {
    // Quotes the offending value in a message, cut to 60 characters: a dump of 100 characters
    // becomes its first 57 and "...".
    std::string s = j.dump();
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return "got " + s;
}

std::string FieldLabel(const std::string& field, const std::string& type) {
    return "field \"" + field + "\" of " + type;
}

std::string KeyLabel(const std::string& key) {
    return "key \"" + key + "\"";
}

// Deep enough for any scene (an object level is two JSON levels), shallow enough for the stack.
constexpr int kMaxContentDepth = 200;

// Judges the text alone and does not touch the disk. "enemies/boss" passes; "", "/etc/x", "a/../b"
// and "./a" do not. Callers put the result behind "scenes/" or "templates/" and add ".json".
bool SafeContentPath(const std::string& path) {
    if (path.empty()) return false;
    const std::filesystem::path p(path);
    if (p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

// Content files are small; anything this large is not one.
constexpr std::uintmax_t kMaxContentFileBytes = 64u << 20;

// The text of a content file, or why it cannot be had ("no such file", "is a folder, not a file", ...).
struct FileText {
    // Set on success only. When it is empty, problem says why, worded to follow "scene file " or
    // "template file " in the callers' messages.
    std::optional<std::string> text;
    std::string problem;
    // Tells an absent file from an unusable one: LoadTemplate returns null for the first and
    // throws for the second.
    bool missing = false;
};

FileText ReadFile(const std::filesystem::path& p) {
    FileText out;
    std::error_code ec;
    // One status call serves the three tests below; it follows symbolic links, so a link to a
    // regular file counts as that file.
    const auto status = std::filesystem::status(p, ec);
    if (!std::filesystem::exists(status)) {
        out.missing = true;
        out.problem = "no such file";
        return out;
    }
    if (std::filesystem::is_directory(status)) {
        out.problem = "is a folder, not a file";
        return out;
    }
    // Opening a pipe, for one, could wait for ever for a writer, so other kinds are refused before
    // the open.
    if (!std::filesystem::is_regular_file(status)) {
        out.problem = "is not a regular file";
        return out;
    }
    // When the size cannot be had, the limit is not applied here and the text starts empty; the
    // read-on step further down then fetches the contents.
    const auto size = std::filesystem::file_size(p, ec);
    if (!ec && size > kMaxContentFileBytes) {
        out.problem = "is " + std::to_string(size) + " bytes, more than a content file may hold (" +
                      std::to_string(kMaxContentFileBytes) + ")";
        return out;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        out.problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        return out;
    }
    // Straight into the text at the size the folder gave; a file that grew since is read on to its end.
    std::string text(ec ? 0 : static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // The file may have shrunk since its size was taken: gcount says how many bytes really came,
    // and the rest of the zero-filled buffer is cut off.
    text.resize(static_cast<size_t>(in.gcount()));
    // After a full read peek looks for one more byte. After a short read the stream is already at
    // its end and peek returns eof, so nothing is added.
    if (!in.bad() && in.peek() != std::char_traits<char>::eof()) {
        std::ostringstream rest;
        rest << in.rdbuf();
        text += rest.str();
    }
    if (in.bad()) {
        out.problem = "cannot be read";
        return out;
    }
    out.text = std::move(text);
    return out;
}

std::pair<int, int> LineColumn(const std::string& text, size_t byte) {
    int line = 1, col = 1;
    for (size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return {line, col};
}

// Where the parser is inside the document, to name the place of a repeated key ("objects[4].components[0]").
class JsonPlace {
public:
    void Open(bool isObject) {
        // Counts the new object or array as an element of the array around it, so it must come
        // before the push: afterwards back() is the new level.
        Advance();
        m_Stack.push_back({isObject, {}, {}, 0});
    }
    void Close() { m_Stack.pop_back(); }
    // A key of the innermost object; false when the object already has it.
    bool Key(const std::string& k) {
        // Needs an open object on top of the stack. The parser reports keys inside objects only,
        // after start_object has opened the level.
        Level& l = m_Stack.back();
        l.key = k;
        return l.keys.insert(k).second;
    }
    void Value() { Advance(); }
    // For a second "type" in a component, the stack holds the root object (key "objects"), an
    // array with 5 elements begun, an object (key "components"), an array with 1 begun, and the
    // component itself. The result is "objects[4].components[0]": arrays print index - 1, and the
    // innermost object's key is left out because the message names it already.
    std::string Path() const {
        std::string out;
        for (const Level& l : m_Stack) {
            if (l.isObject) {
                if (&l != &m_Stack.back()) out += (out.empty() ? "" : ".") + l.key;
            } else {
                out += "[" + std::to_string(l.index - 1) + "]";
            }
        }
        return out.empty() ? "the top level" : out;
    }

private:
    struct Level {
        bool isObject;
        std::set<std::string> keys;
        std::string key;
        size_t index;  // arrays: elements begun so far
    };
    // Moves on only when the innermost level is an array. Values inside an object are placed by
    // their key, and a value at the top level has no level to count in.
    void Advance() {
        if (!m_Stack.empty() && !m_Stack.back().isObject) ++m_Stack.back().index;
    }
    std::vector<Level> m_Stack;
};

// Reads JSON text into a document and checks, in the same pass, what JSON allows but content must
// not have: a key that repeats (JSON keeps the last value; in content that hides a mistake) and
// nesting deeper than the loader's recursion may go. nlohmann's own document builder does the
// building; its parser call-back is not used, because it walks the whole parent at the end of each
// object (100 000 children took minutes).
class ContentReader : public nlohmann::json_sax<json> {
public:
    ContentReader(const std::string& text, const std::string& file, json& out)
        : m_Text(text), m_File(file), m_Dom(out) {}

    // Each event updates the place and the depth first and then goes to the document builder. The
    // helpers return true or throw, so the result the parser sees is the builder's own.
    bool null() override { return Value() && m_Dom.null(); }
    bool boolean(bool b) override { return Value() && m_Dom.boolean(b); }
    bool number_integer(number_integer_t n) override { return Value() && m_Dom.number_integer(n); }
    bool number_unsigned(number_unsigned_t n) override { return Value() && m_Dom.number_unsigned(n); }
    bool number_float(number_float_t n, const string_t& s) override { return Value() && m_Dom.number_float(n, s); }
    bool string(string_t& s) override { return Value() && m_Dom.string(s); }
    bool binary(binary_t& b) override { return Value() && m_Dom.binary(b); }
    bool start_object(std::size_t n) override { return Open(true) && m_Dom.start_object(n); }
    bool end_object() override { return Close() && m_Dom.end_object(); }
    bool start_array(std::size_t n) override { return Open(false) && m_Dom.start_array(n); }
    bool end_array() override { return Close() && m_Dom.end_array(); }
    bool key(string_t& k) override {
        // Checked before the document builder hears of the key, since the builder would quietly
        // put the later value over the earlier one. The exception leaves through sax_parse.
        if (!m_Place.Key(k)) {
            std::string hint;
            if (k == "type") hint = " (a component with a field named \"type\" names its own type with \"component\")";
            throw ContentError(m_File, "", "", "key \"" + k + "\" appears twice in " + m_Place.Path() + hint);
        }
        return m_Dom.key(k);
    }
    // The library calls this for bad syntax and also for numbers out of range. Only its
    // parse_error type carries a byte position, hence the cast; the other faults are placed by the
    // path instead.
    [[noreturn]] bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        if (const auto* syntax = dynamic_cast<const json::parse_error*>(&e)) {
            auto [line, col] = LineColumn(m_Text, syntax->byte);
            std::string why = syntax->what();
            // nlohmann's text carries its own prefix and position; keep the reason only.
            if (auto p = why.find(": "); p != std::string::npos) why = why.substr(p + 2);
            throw ContentError(
                m_File, "", "",
                "line " + std::to_string(line) + ", column " + std::to_string(col) + ": not valid JSON (" + why + ")");
        }
        // A number beyond the range of a double (1e999), and whatever else the reader refuses.
        std::string why = e.what();
        // Cuts off the library's bracketed prefix, such as "[json.exception.out_of_range.406] ",
        // and keeps the words after it.
        if (auto p = why.find("] "); p != std::string::npos) why = why.substr(p + 2);
        throw ContentError(m_File, "", "", "not readable JSON (" + why + ") in " + m_Place.Path());
    }

private:
    bool Value() {
        m_Place.Value();
        return true;
    }
    // Runs before the new level is counted and before the builder sees it: the 200th nested level
    // opens, the 201st throws. Parser and Compact recurse over the result, and so does Builder, so
    // this one check bounds them too.
    bool Open(bool isObject) {
        // Objects and their children are built by recursion: a bound keeps the stack safe.
        if (m_Depth >= kMaxContentDepth)
            throw ContentError(
                m_File, "", "",
                "nested deeper than " + std::to_string(kMaxContentDepth) + " levels of objects and arrays");
        ++m_Depth;
        m_Place.Open(isObject);
        return true;
    }
    bool Close() {
        --m_Depth;
        m_Place.Close();
        return true;
    }

    // The text and the file name are held by reference, so they must outlive the reader. ParseJson
    // meets this by keeping the reader local.
    const std::string& m_Text;
    const std::string& m_File;
    // Comes from the library's detail namespace, which is not part of its public interface, so
    // look here first when a library update fails to compile. It writes straight into the document
    // given to the constructor.
    nlohmann::detail::json_sax_dom_parser<json> m_Dom;
    JsonPlace m_Place;
    int m_Depth = 0;
};

json ParseJson(const std::string& text, const std::string& file) {
    json out;
    ContentReader reader(text, file, out);
    // The result is not looked at, because ContentReader reports faults by throwing ContentError.
    // By default sax_parse also refuses further text after the document.
    json::sax_parse(text, &reader);
    return out;
}

// Templates being loaded right now, to catch a template that contains itself.
std::vector<std::string>& LoadingTemplates() {
    static std::vector<std::string> v;
    return v;
}

// A template a content file names, loaded (or found loaded) for this load.
std::shared_ptr<Template> LoadUsedTemplate(const std::string& file, const TemplateUse& use) {
    // Must come before the call to Resources: a template that contains itself is not finished, so
    // asking for it would start the same load again without end.
    auto& loading = LoadingTemplates();
    if (std::find(loading.begin(), loading.end(), use.path) != loading.end())
        throw ContentError(file, use.objPath, use.label, "template \"" + use.path + "\" contains itself");
    // Reaches ContentLoader::LoadTemplate through the loader set in Install when the template has
    // to be read. Null is reported as a missing file, placed at the object and the key that named
    // it.
    auto t = Resources::LoadTemplate(use.path);
    if (!t)
        throw ContentError(file, use.objPath, use.label,
                           "missing template \"" + use.path + "\" (no file " +
                               ContentLoader::FileLabel("templates/" + use.path + ".json") + ")");
    return t;
}

// ---------------------------------------------------------------- parser

class Parser {
public:
    // One parser reads one file: Scene and TemplateFile move the collected lists out at their end,
    // so a second call would start with what is left. TakeResolved comes after them, once.
    explicit Parser(std::string file) : m_File(std::move(file)) {}

    ParsedFile Scene(const json& root) {
        ParsedFile out;
        out.file = m_File;
        if (!root.is_object()) Fail("", "", "expected a JSON object with \"objects\", " + Got(root));
        // Unknown keys are refused before the rest is read, so a misspelt "objects" is reported by
        // its own name and not as a missing key.
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "render" && it.key() != "objects")
                Fail("", "", "unknown key \"" + it.key() + "\" (a scene has \"render\" and \"objects\")");
        if (root.contains("render")) out.render = Render(root["render"]);
        if (!root.contains("objects")) Fail("", "", "a scene needs \"objects\"");
        const json& objs = root["objects"];
        if (!objs.is_array()) Fail("", KeyLabel("objects"), "expected an array of objects, " + Got(objs));
        // Roots have no parent, so their path is just their name.
        for (const json& o : objs) out.objects.push_back(Object(o, ""));
        // The objects refer to these lists by index, so the lists go along unchanged. The resolved
        // templates stay in the parser for TakeResolved, since the parsed form must not hold them.
        out.templates = std::move(m_Uses);
        out.refs = std::move(m_Refs);
        return out;
    }

    // The templates the parsed file names, as the parse found them.
    Resolved TakeResolved() { return std::move(m_Resolved); }

    ParsedFile TemplateFile(const json& root) {
        ParsedFile out;
        out.file = m_File;
        if (!root.is_object()) Fail("", "", "expected a JSON object (the template's root object), " + Got(root));
        // Object would refuse the key as unknown as well; asking first gives the message that
        // explains the rule.
        if (root.contains("render")) Fail("", "", "a template has no \"render\" (only scenes do)");
        out.objects.push_back(Object(root, ""));
        if (!out.objects[0].name && out.objects[0].templateUse < 0)
            Fail("", "", "the template's root needs a \"name\"");
        out.templates = std::move(m_Uses);
        out.refs = std::move(m_Refs);
        return out;
    }

private:
    // Marked noreturn so that functions such as Integer can end in a call to it without returning
    // a value.
    [[noreturn]] void Fail(const std::string& object, const std::string& field, const std::string& detail) const {
        throw ContentError(m_File, object, field, detail);
    }

    ParsedRender Render(const json& j) {
        ParsedRender r;
        if (!j.is_object()) Fail("", KeyLabel("render"), "expected an object, " + Got(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const std::string where = "render \"" + k + "\"";
            if (k == "sky") {
                r.sky = ColorValue(*it, "", where);
            } else if (k == "ambient") {
                r.ambient = ColorValue(*it, "", where);
            } else if (k == "shadow") {
                r.shadowStrength = Number(*it, "", where);
            } else if (k == "fog") {
                // A plain true or false switches the fog and leaves its colour and density at the
                // defaults.
                if (it->is_boolean()) {
                    r.fog = it->get<bool>();
                    continue;
                }
                if (!it->is_object()) Fail("", where, "expected false or {\"color\", \"density\"}, " + Got(*it));
                // Giving the object form turns the fog on, even when the object is empty.
                r.fog = true;
                for (auto f = it->begin(); f != it->end(); ++f) {
                    if (f.key() == "color")
                        r.fogColor = ColorValue(*f, "", "render fog \"color\"");
                    else if (f.key() == "density")
                        r.fogDensity = Number(*f, "", "render fog \"density\"");
                    else
                        Fail("", where, "unknown key \"" + f.key() + "\" (fog has \"color\" and \"density\")");
                }
            } else if (k == "light") {
                if (!it->is_object())
                    Fail("", where, "expected {\"direction\", \"color\", \"intensity\"}, " + Got(*it));
                for (auto f = it->begin(); f != it->end(); ++f) {
                    if (f.key() == "direction")
                        r.lightDirection = Vec3(*f, "", "render light \"direction\"");
                    else if (f.key() == "color")
                        r.lightColor = ColorValue(*f, "", "render light \"color\"");
                    else if (f.key() == "intensity")
                        r.lightIntensity = Number(*f, "", "render light \"intensity\"");
                    else
                        Fail("", where,
                             "unknown key \"" + f.key() + "\" (light has \"direction\", \"color\", \"intensity\")");
                }
            } else {
                Fail("", KeyLabel("render"),
                     "unknown key \"" + k + "\" (render has \"sky\", \"ambient\", \"fog\", \"light\", \"shadow\")");
            }
        }
        return r;
    }

    // Reads the name and the template ahead of the other keys: the path for messages is made from
    // the name, an unnamed instance gets its name from the template, and "overrides" is accepted
    // only once templateUse is known. Children come back here with this object's path as their
    // parent path.
    ParsedObject Object(const json& j, const std::string& parentPath) {
        ParsedObject o;
        if (!j.is_object()) Fail(parentPath, "", "expected an object {\"name\": ...}, " + Got(j));
        // The path comes first so that every later message can name the object.
        std::string ownName;
        if (j.contains("name")) {
            if (!j["name"].is_string() || j["name"].get<std::string>().empty())
                Fail(parentPath, KeyLabel("name"), "expected a non-empty string, " + Got(j["name"]));
            ownName = j["name"].get<std::string>();
            o.name = ownName;
        }
        if (j.contains("template")) {
            const json& t = j["template"];
            if (!t.is_string()) Fail(parentPath, KeyLabel("template"), "expected a template path, " + Got(t));
            // The object has no path yet, so one is made for messages about the template. With
            // parent "Level" and name "Door" it is "Level/Door"; without a name the parent has to
            // do.
            const std::string where =
                ownName.empty() ? parentPath : (parentPath.empty() ? "" : parentPath + "/") + ownName;
            o.templateUse = TemplateByPath(t.get<std::string>(), where, KeyLabel("template"));
            if (ownName.empty()) {
                // The entry just added to m_Resolved and the one in m_Uses share an index. Writing
                // the borrowed name down lets ResolveAgain notice that the template has since been
                // renamed, which would make the paths in this parse wrong.
                ownName = m_Resolved[size_t(o.templateUse)]->name();
                m_Uses[size_t(o.templateUse)].nameTaken = ownName;
            }
        }
        if (ownName.empty()) Fail(parentPath, "", "an object needs a \"name\" (or a \"template\")");
        o.path = parentPath.empty() ? ownName : parentPath + "/" + ownName;

        // nlohmann's json keeps the keys of an object sorted, so they come in alphabetical order
        // however the file is written: "children" is read before "components". That order decides
        // which of several faults is reported first, and the order in which templates are loaded.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const json& v = *it;
            if (k == "name" || k == "template") continue;
            if (k == "tag") {
                if (!v.is_string()) Fail(o.path, KeyLabel(k), "expected a string, " + Got(v));
                o.tag = v.get<std::string>();
            } else if (k == "layer") {
                o.layer = Integer(v, o.path, KeyLabel(k));
                if (*o.layer < 0 || *o.layer > 31) Fail(o.path, KeyLabel(k), "expected a layer 0..31, " + Got(v));
            } else if (k == "static") {
                o.isStatic = Boolean(v, o.path, KeyLabel(k));
            } else if (k == "active") {
                o.active = Boolean(v, o.path, KeyLabel(k));
            } else if (k == "position") {
                o.position = Vec3(v, o.path, KeyLabel(k));
            } else if (k == "rotation") {
                o.rotation = Vec3(v, o.path, KeyLabel(k));
            } else if (k == "scale") {
                o.scale = Vec3(v, o.path, KeyLabel(k));
            } else if (k == "components") {
                if (!v.is_array()) Fail(o.path, KeyLabel(k), "expected an array of components, " + Got(v));
                for (const json& c : v) o.components.push_back(Component(c, o.path, false));
            } else if (k == "overrides") {
                // Relies on "template" having been read above. Without a template there is nothing
                // to override, since this object's own components are given in full.
                if (o.templateUse < 0) Fail(o.path, KeyLabel(k), "only a template instance has overrides");
                if (!v.is_array()) Fail(o.path, KeyLabel(k), "expected an array of component values, " + Got(v));
                for (const json& c : v) o.overrides.push_back(Component(c, o.path, true));
            } else if (k == "children") {
                if (!v.is_array()) Fail(o.path, KeyLabel(k), "expected an array of objects, " + Got(v));
                // The recursion ends because ContentReader has bounded the nesting. An object
                // level takes two JSON levels, so the 200 allowed make at most about 100 objects
                // one inside another.
                for (const json& c : v) o.children.push_back(Object(c, o.path));
            } else {
                Fail(o.path, "",
                     "unknown key \"" + k +
                         "\" (an object has name, template, tag, layer, static, active, position, rotation, scale, "
                         "components, overrides, children)");
            }
        }
        return o;
    }

    ParsedComponent Component(const json& j, const std::string& objPath, bool isOverride) {
        ParsedComponent c;
        // "type" names the component; a type with a designer field called "type" (Image, Light) is named
        // with "component" instead, and "type" is then that field.
        const char* typeKey = j.is_object() && j.contains("component") ? "component" : "type";
        if (!j.is_object() || !j.contains(typeKey) || !j[typeKey].is_string())
            Fail(objPath, "", "expected a component {\"type\": \"Name\", ...}, " + Got(j));
        const std::string typeName = j[typeKey].get<std::string>();
        // Looked up by exact name in the registry. The pointer stays in the parsed form, so the
        // entry must live as long as that is in use.
        c.type = ComponentRegistry::Find(typeName);
        if (!c.type) Fail(objPath, "", "unknown component type \"" + typeName + "\"");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k == typeKey) continue;
            // Taken before the designer fields, so this key always means the component's own
            // switch and does not reach AddField.
            if (k == "enabled") {
                c.enabled = Boolean(*it, objPath, FieldLabel(k, typeName));
                continue;
            }
            // In an override "path" picks the child to change. In a plain component the key falls
            // through to AddField and is treated as a field like others.
            if (k == "path" && isOverride) {
                if (!it->is_string()) Fail(objPath, "override path", "expected a string, " + Got(*it));
                c.path = it->get<std::string>();
                continue;
            }
            AddField(c, k, *it, objPath);
        }
        return c;
    }

    // A field by name; an object value may also spell out grouped fields ("m_Lens": {"FieldOfView": 40}
    // for the field "m_Lens.FieldOfView").
    void AddField(ParsedComponent& c, const std::string& key, const json& v, const std::string& objPath) {
        const std::string& typeName = c.type->name;
        // An exact name wins over a group. When a file gives both "m_Lens" as a group and
        // "m_Lens.FieldOfView", both land in c.fields; the flat key sorts later and is therefore
        // set last.
        if (const FieldInfo* f = c.type->FindField(key)) {
            c.fields.push_back(Field(*f, v, objPath, FieldLabel(key, typeName)));
            return;
        }
        // A key is a group when some field name starts with it and a dot: "m_Lens" matches
        // "m_Lens.FieldOfView", while "m_Len" does not.
        bool group = false;
        for (const FieldInfo& f : c.type->fields)
            if (f.name.rfind(key + ".", 0) == 0) group = true;
        if (group && v.is_object()) {
            // Comes back with the joined name, such as "m_Lens.FieldOfView". Groups within groups
            // work the same way, one part of the name at each step, and a wrong part ends as an
            // unknown field under its full name.
            for (auto it = v.begin(); it != v.end(); ++it) AddField(c, key + "." + it.key(), *it, objPath);
            return;
        }
        if (group) Fail(objPath, FieldLabel(key, typeName), "expected an object of its parts, " + Got(v));
        Fail(objPath, FieldLabel(key, typeName), "unknown field (" + typeName + " has: " + c.type->FieldNames() + ")");
    }

    ParsedField Field(const FieldInfo& f, const json& v, const std::string& objPath, const std::string& label) {
        ParsedField out;
        // Keeps the address of the registry's entry, so f must not be a copy or a temporary.
        out.info = &f;
        if (!f.isArray) {
            out.scalar = Scalar(f, v, objPath, label, "");
            return out;
        }
        // A single value is not taken as a list of one: an array field needs the brackets.
        if (!v.is_array()) Fail(objPath, label, "expected an array of " + Expected(f) + ", " + Got(v));
        for (size_t i = 0; i < v.size(); ++i)
            out.items.push_back(Scalar(f, v[i], objPath, label, "item " + std::to_string(i) + ": "));
        return out;
    }

    // Plural words for the message about a value that should have been an array. The switch has no
    // default, so a compiler can warn when a new kind is left out; the return after it serves a
    // value outside the enum.
    std::string Expected(const FieldInfo& f) const {
        switch (f.kind) {
            case FieldKind::Int:
                return "integers";
            case FieldKind::Float:
                return "numbers";
            case FieldKind::Bool:
                return "booleans";
            case FieldKind::String:
                return "strings";
            case FieldKind::Vector2:
                return "[x, y] vectors";
            case FieldKind::Vector3:
                return "[x, y, z] vectors";
            case FieldKind::Color:
                return "colours";
            case FieldKind::Enum:
                return "enum values";
            case FieldKind::Object:
            case FieldKind::Point:
            case FieldKind::Component:
                return "references";
            case FieldKind::Template:
                return "templates";
            case FieldKind::Data:
                return "values";
        }
        return "values";
    }

    // Reads one value, or one item of an array, by the kind of its field. The item text ("item 2:
    // ") goes in front of the message, so a fault in a list reads "item 2: expected a string, got
    // 5".
    ParsedScalar Scalar(const FieldInfo& f, const json& v, const std::string& objPath, const std::string& label,
                        const std::string& item) {
        // Null references, null data and null template values return this as it is: no value set,
        // and both indexes at -1.
        ParsedScalar s;
        // Does not return, because Fail throws. The code after a call can count on the test before
        // it having passed.
        auto fail = [&](const std::string& expected) { Fail(objPath, label, item + expected + ", " + Got(v)); };
        switch (f.kind) {
            case FieldKind::Int:
                s.value = Integer(v, objPath, label, item);
                break;
            case FieldKind::Float:
                s.value = Number(v, objPath, label, item);
                break;
            case FieldKind::Bool:
                s.value = Boolean(v, objPath, label, item);
                break;
            case FieldKind::String:
                if (!v.is_string()) fail("expected a string");
                s.value = v.get<std::string>();
                break;
            case FieldKind::Vector2: {
                if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                    fail("expected an array of 2 numbers");
                s.value = Vector2(Number(v[0], objPath, label, item), Number(v[1], objPath, label, item));
                break;
            }
            case FieldKind::Vector3:
                s.value = Vec3(v, objPath, label, item);
                break;
            case FieldKind::Color:
                s.value = ColorValue(v, objPath, label, item);
                break;
            case FieldKind::Enum: {
                // Flags may be combined and need not equal one of the listed values, so they have
                // a reader of their own.
                if (f.flags) {
                    s.value = FlagsValue(f, v, objPath, label, item);
                    return s;
                }
                std::string names;
                for (const auto& [n, value] : f.enumValues) names += (names.empty() ? "" : ", ") + n;
                if (v.is_string()) {
                    for (const auto& [n, value] : f.enumValues)
                        if (n == v.get<std::string>()) {
                            s.value = value;
                            return s;
                        }
                } else if (v.is_number_integer()) {
                    // A number must equal one of the listed values and is not taken as a position
                    // in the list: with the values 0, 5 and 10, the number 1 is refused.
                    const auto n = v.get<long long>();
                    for (const auto& [name, value] : f.enumValues)
                        if (value == n) {
                            s.value = value;
                            return s;
                        }
                }
                fail("expected one of " + names + " (by name or number)");
                break;
            }
            case FieldKind::Object:
            case FieldKind::Point:
            case FieldKind::Component: {
                if (v.is_null()) return s;
                const bool comp = f.kind == FieldKind::Component;
                const std::string shape = comp ? "expected a reference {\"ref\": \"Path/To/Object\"} (with an optional "
                                                 "\"component\": \"Type\") or null"
                                               : "expected a reference {\"ref\": \"Path/To/Object\"} or null";
                // Tested before v["ref"] is read below: on a const document the library does not
                // add a missing key, and reading one is not allowed.
                if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) fail(shape);
                ParsedRef r;
                r.path = v["ref"].get<std::string>();
                for (auto it = v.begin(); it != v.end(); ++it) {
                    if (it.key() == "ref") continue;
                    // "component" is accepted for component fields alone; an object or point field
                    // has no use for it, and a stray key is reported with the expected shape.
                    if (it.key() != "component" || !comp) fail(shape);
                    if (!it->is_string()) fail(shape);
                    r.component = it->get<std::string>();
                    // Tests only that the type exists. Whether the object has such a component,
                    // and whether the field takes it, can be told only after the build, in
                    // Builder::Resolve.
                    if (!ComponentRegistry::Find(r.component))
                        Fail(objPath, label, item + "unknown component type \"" + r.component + "\"");
                }
                // The list's size before the push is the index of the new entry.
                s.ref = static_cast<int>(m_Refs.size());
                m_Refs.push_back(std::move(r));
                break;
            }
            case FieldKind::Data: {
                if (v.is_null()) return s;
                try {
                    // The field's own parser knows nothing of files. Its ContentValueError gets
                    // file, object and field here, while other exceptions pass through unchanged.
                    s.value = f.parseData(v);
                } catch (const ContentValueError& e) {
                    Fail(objPath, label, item + e.what());
                }
                break;
            }
            case FieldKind::Template: {
                if (v.is_null()) return s;
                // Exactly one key is allowed, so overrides or a name beside "template" are refused
                // here and not passed over in silence.
                if (!v.is_object() || v.size() != 1 || !v.contains("template") || !v["template"].is_string())
                    fail("expected a template {\"template\": \"Path\"} or null");
                s.templateUse = TemplateByPath(v["template"].get<std::string>(), objPath, label);
                break;
            }
        }
        return s;
    }

    // Takes a number, one name, or a list of names whose values are joined with OR: names worth 1
    // and 4 give 5. An empty list gives 0.
    int FlagsValue(const FieldInfo& f, const json& v, const std::string& objPath, const std::string& label,
                   const std::string& item) {
        std::string names;
        for (const auto& [n, value] : f.enumValues) names += (names.empty() ? "" : ", ") + n;
        auto byName = [&](const json& n, int& out) {
            if (!n.is_string()) return false;
            for (const auto& [name, value] : f.enumValues)
                if (name == n.get<std::string>()) {
                    out |= value;
                    return true;
                }
            return false;
        };
        int out = 0;
        // A number is taken as it is, without comparing it with the named values, so that
        // combinations can be written directly.
        if (v.is_number_integer()) return Integer(v, objPath, label, item);
        if (byName(v, out)) return out;
        if (v.is_array()) {
            bool ok = true;
            // Stops matching after the first unknown name. The bits gathered until then do not
            // matter, because the call to Fail below throws.
            for (const json& n : v) ok = ok && byName(n, out);
            if (ok) return out;
        }
        Fail(objPath, label, item + "expected one of " + names + ", a list of them, or a number, " + Got(v));
    }

    // Loads the template now (its faults come in the file's order) and returns its TemplateUse index.
    int TemplateByPath(const std::string& path, const std::string& objPath, const std::string& label) {
        // Refused before the path is used in a file name.
        if (!SafeContentPath(path))
            Fail(objPath, label, "template path \"" + path + "\" must name a file inside content/templates");
        // Entered first, because LoadUsedTemplate takes its message parts from the entry. The two
        // lists must grow together: one index serves both. A template named twice gets two
        // entries, each with its own place for messages.
        m_Uses.push_back({path, objPath, label, std::nullopt});
        m_Resolved.push_back(LoadUsedTemplate(m_File, m_Uses.back()));
        return int(m_Uses.size()) - 1;
    }

    int Integer(const json& v, const std::string& objPath, const std::string& label, const std::string& item = "") {
        // True for signed and unsigned JSON integers. The range is tested in 64 bits, before
        // narrowing: 2147483647 passes and 2147483648 goes on to the error.
        if (v.is_number_integer()) {
            const long long n = v.get<long long>();
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return int(n);
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            // A number written with a fraction or exponent passes when it is whole: 3.0 and 2e3
            // do, 3.5 does not. The size is tested before the cast, since casting a double that
            // does not fit is undefined.
            if (d == std::floor(d) && std::abs(d) <= double(std::numeric_limits<int>::max())) return int(d);
        }
        Fail(objPath, label, item + "expected a 32-bit integer, " + Got(v));
    }

    float Number(const json& v, const std::string& objPath, const std::string& label, const std::string& item = "") {
        if (v.is_number()) {
            // JSON integers are welcome here too. The limit is tested as a double: 1e39 is a fine
            // double but beyond the largest float (about 3.4e38), so it is an error and not an
            // infinity.
            const double d = v.get<double>();
            if (std::isfinite(d) && std::abs(d) <= double(std::numeric_limits<float>::max())) return float(d);
        }
        Fail(objPath, label, item + "expected a number, " + Got(v));
    }

    bool Boolean(const json& v, const std::string& objPath, const std::string& label, const std::string& item = "") {
        if (!v.is_boolean()) Fail(objPath, label, item + "expected true or false, " + Got(v));
        return v.get<bool>();
    }

    Vector3 Vec3(const json& v, const std::string& objPath, const std::string& label, const std::string& item = "") {
        // Checks the shape first, so that a list of the wrong length is quoted whole; Number then
        // tests the range of each part.
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            Fail(objPath, label, item + "expected an array of 3 numbers, " + Got(v));
        return {Number(v[0], objPath, label, item), Number(v[1], objPath, label, item),
                Number(v[2], objPath, label, item)};
    }

    Color ColorValue(const json& v, const std::string& objPath, const std::string& label,
                     const std::string& item = "") {
        // Text that ParseColorText refuses and values that are not text end in the same message.
        if (v.is_string())
            if (std::optional<Color> c = ParseColorText(v.get<std::string>())) return *c;
        Fail(objPath, label, item + "expected a colour \"#rrggbb\" or \"#rrggbbaa\", " + Got(v));
    }

    std::string m_File;
    std::vector<TemplateUse> m_Uses;
    std::vector<ParsedRef> m_Refs;
    Resolved m_Resolved;
};

// ---------------------------------------------------------------- builder

// Where reference paths start: the scene's root objects, or a template's root.
struct Scope {
    // Filled while a scene is built, one entry per root. A reference may name a root that comes
    // later in the file, which is why the paths are looked up only after the last one is in.
    std::vector<Ref<GameObject>> roots;
    // When set, FindPath looks under this object and ignores roots.
    Ref<GameObject> templateRoot;
};

// Points into the parsed file and the registry, which outlive the load.
struct PendingField {
    // A Ref, so that a component destroyed during the build tests false in ResolveReferences and
    // is skipped.
    Ref<Component> component;
    const ParsedField* field;
    const std::string* objPath;
    const std::string* typeName;
    std::shared_ptr<Scope> scope;
};

// Holds copies of the file label and the path, so an outer load can still name the place after the
// template's own build has ended.
struct CreatedComponent {
    Ref<Component> component;
    const ComponentType* type;
    std::string file, objPath;
};

// One load: a scene, or a template instantiated on its own. Templates instantiated inside a load
// hand their components to it, so that the scene's overrides are in place before any check runs.
struct Load {
    std::vector<CreatedComponent> created;
    // The load this one runs inside, null for the outermost: the loads form a chain that follows
    // the nesting of the calls.
    Load* outer = nullptr;
};
// Returns a reference so that LoadScope can set and restore it. Null while nothing loads, and
// Builder::Fill uses it without a test, so Fill has to run within a LoadScope.
Load*& CurrentLoad() {
    static Load* current = nullptr;
    return current;
}

// Objects are made first with Object or Fill, then ResolveReferences is called once. The parsed
// file and the templates are held by reference and must outlive the builder.
class Builder {
public:
    Builder(const ParsedFile& file, const Resolved& templates, std::shared_ptr<Scope> scope)
        : m_File(file), m_Templates(templates), m_Scope(std::move(scope)) {}

    GameObject* Object(const ParsedObject& o, GameObject* parent, Scene* scene) {
        GameObject* go = nullptr;
        if (o.templateUse >= 0) {
            // Building the instance runs the function that MakeTemplate stored, with a load scope
            // and a builder of its own, so the template's values are in place before Fill puts
            // this object's values over them.
            go = Engine::Get().Instantiate(*m_Templates[size_t(o.templateUse)], nullptr, parent);
            // Instantiate is given a parent but no scene, so a root instance may come up in
            // another scene than the one being built. A child is already placed by its parent.
            if (!parent && scene && go->scene() != scene) Engine::Get().MoveToScene(*go, *scene);
        } else {
            // The name is present: the parser refuses an object that has neither a name nor a
            // template. A child goes into its parent's scene, whatever scene was passed in.
            go = Engine::Get().CreateObject(*o.name, parent ? parent->scene() : scene);
            if (parent) go->transform().SetParent(&parent->transform(), false);
        }
        Fill(o, *go);
        return go;
    }

    // Everything but creation: the root of a template being built, or a fresh object.
    void Fill(const ParsedObject& o, GameObject& go) {
        // Compared first: assigning takes a copy, and most objects were created with these already.
        if (o.name && go.name.str() != *o.name) go.name = *o.name;
        // Values the file leaves out are skipped, here and below, so an instance keeps what its
        // template gave it.
        if (o.tag && go.tag.str() != *o.tag) go.tag = *o.tag;
        if (o.layer) go.layer = *o.layer;
        if (o.isStatic) go.isStatic = *o.isStatic;
        Transform& t = go.transform();
        if (o.position) t.SetLocalPosition(*o.position);
        // The file gives a rotation as three Euler angles; math::Euler turns them into what the
        // transform takes.
        if (o.rotation) t.SetLocalRotation(math::Euler(*o.rotation));
        if (o.scale) t.SetLocalScale(*o.scale);
        // Overrides come before this object's own components are added, so they search among what
        // the template built. An object that adds a second component of the same type therefore
        // does not disturb them.
        for (const ParsedComponent& pc : o.overrides) {
            GameObject* target = &go;
            if (!pc.path.empty()) {
                Transform* child = go.transform().Find(pc.path);
                if (!child)
                    throw ContentError(m_File.file, o.path, "override of " + pc.type->name,
                                       "the template has no child \"" + pc.path + "\"");
                target = &child->gameObject();
            }
            Component* c = nullptr;
            // Takes the first live component that is of the type or derives from it. With two of
            // the same type on one object, overrides naming that type reach the first one.
            for (const auto& comp : target->Components())
                if (!comp->IsPendingDestroy() && pc.type->isInstance(*comp)) {
                    c = comp.get();
                    break;
                }
            if (!c)
                throw ContentError(m_File.file, o.path, "override of " + pc.type->name,
                                   "the template instance has no " + pc.type->name +
                                       (pc.path.empty() ? "" : " on \"" + pc.path + "\"") +
                                       " (add it under \"components\" instead)");
            Apply(pc, *c, o.path);
        }
        // Works for fresh objects and instances alike; on an instance these come on top of the
        // template's components. Overridden components need no entry in the load's list here,
        // because the template's own build has already recorded them, and the check sees the
        // overridden values.
        for (const ParsedComponent& pc : o.components) {
            Component* c = pc.type->add(go);
            Apply(pc, *c, o.path);
            // Kept for the checks the load runs at its end; most types declare none.
            if (!pc.type->validators.empty())
                CurrentLoad()->created.push_back({Ref<Component>(c), pc.type, m_File.file, o.path});
        }
        // A child goes through Object and comes back here for its own values, so the tree is built
        // depth first, parents before children.
        for (const ParsedObject& child : o.children) Object(child, &go, go.scene());
        // Comes last, when the components and children of this object are in place.
        if (o.active) go.SetActive(*o.active);
    }

    void Apply(const ParsedComponent& pc, Component& c, const std::string& objPath) {
        if (pc.enabled) c.SetEnabled(*pc.enabled);
        for (const ParsedField& f : pc.fields) {
            if (f.HasRefs()) {
                // Stores addresses, not copies, so objPath must be the path held in the parsed
                // object. A temporary string would be gone by the time ResolveReferences reads it.
                m_Pending.push_back({Ref<Component>(&c), &f, &objPath, &pc.type->name, m_Scope});
                continue;
            }
            FieldValue v;
            // For an array field this is the untouched scalar of the parse, and the items carry
            // the values; for a single field the item list is empty.
            v.value = Value(f.scalar);
            for (const auto& it : f.items) v.items.push_back(Value(it));
            Set(f, c, v, objPath, pc.type->name);
        }
    }

    void Set(const ParsedField& f, Component& c, const FieldValue& v, const std::string& objPath,
             const std::string& typeName) const {
        try {
            // A setter may refuse a value that has the right JSON type. Its ContentValueError gets
            // file, object and field here, just as the parser does for parseData.
            f.info->set(c, v);
        } catch (const ContentValueError& e) {
            throw ContentError(m_File.file, objPath, FieldLabel(f.info->name, typeName), e.what());
        }
    }

    // After the whole file is built.
    void ResolveReferences() {
        // Goes in the order the fields were applied. When a component and an override of it both
        // set a reference within this file, the later entry wins.
        for (const PendingField& p : m_Pending) {
            if (!p.component) continue;
            const ParsedField& f = *p.field;
            const std::string label = FieldLabel(f.info->name, *p.typeName);
            FieldValue v;
            if (!f.info->isArray) {
                // A null reference is set as well, so that an override with null can clear what a
                // template pointed to.
                v.value = Resolve(*f.info, f.scalar, *p.scope, *p.objPath, label, "");
            } else {
                for (size_t i = 0; i < f.items.size(); ++i)
                    v.items.push_back(
                        Resolve(*f.info, f.items[i], *p.scope, *p.objPath, label, "item " + std::to_string(i) + ": "));
            }
            Set(f, *p.component, v, *p.objPath, *p.typeName);
        }
        // Emptied so that a further call would not set the same fields again.
        m_Pending.clear();
    }

private:
    FieldScalar Value(const ParsedScalar& s) const {
        // The parsed form holds an index only; the template itself comes from the list resolved
        // for this load.
        if (s.templateUse >= 0) return m_Templates[size_t(s.templateUse)];
        return s.value;
    }

    GameObject* FindPath(const Scope& scope, const std::string& path) const {
        if (scope.templateRoot) {
            GameObject& root = *scope.templateRoot;
            if (path.empty() || path == ".") return &root;
            // A child path is tried before the root's own name. With root "Tank", the path
            // "Tank/Turret" first looks for a child "Tank"; if there is none, the prefix "Tank/"
            // matches and the five characters are cut, which leaves "Turret".
            if (Transform* t = root.transform().Find(path)) return &t->gameObject();
            // Paths may also start with the root's own name.
            if (path == root.name) return &root;
            if (path.rfind(root.name + "/", 0) == 0)
                if (Transform* t = root.transform().Find(path.substr(root.name.size() + 1))) return &t->gameObject();
            return nullptr;
        }
        // "Level/Door/Handle" splits into the root name "Level" and the rest "Door/Handle".
        // Without a slash the whole path is the root's name, since substr takes npos as the end.
        const auto slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (const auto& r : scope.roots) {
            // Root names need not be unique. With a longer path the search moves on to the next
            // root of that name when this one has no such child; a bare name stops at the first.
            if (!r || r->name != first) continue;
            if (slash == std::string::npos) return r.Get();
            if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }

    FieldScalar Resolve(const FieldInfo& f, const ParsedScalar& s, const Scope& scope, const std::string& objPath,
                        const std::string& label, const std::string& item) const {
        // Null in the file: the setter gets an empty value and no path is looked up.
        if (s.ref < 0) return std::monostate{};
        const ParsedRef& ref = m_File.refs[size_t(s.ref)];
        GameObject* go = FindPath(scope, ref.path);
        if (!go) throw ContentError(m_File.file, objPath, label, item + "no object at \"" + ref.path + "\"");
        // Object and point fields both take the object itself; only component fields need the
        // search below.
        if (f.kind != FieldKind::Component) return Ref<GameObject>(go);
        const std::string want = ComponentRegistry::NameOf(f.componentType);
        Component* c = nullptr;
        if (!ref.component.empty()) {
            // The parser has checked that this type exists, so the result is used without a test.
            const ComponentType* named = ComponentRegistry::Find(ref.component);
            for (const auto& comp : go->Components())
                if (!comp->IsPendingDestroy() && named->isInstance(*comp)) {
                    c = comp.get();
                    break;
                }
            if (!c)
                throw ContentError(m_File.file, objPath, label,
                                   item + "\"" + ref.path + "\" has no " + ref.component);
            // The file may name a type that exists and is on the object but is not what the field
            // holds. The name narrows the search and does not widen what the field accepts.
            if (!f.acceptsComponent(*c))
                throw ContentError(
                    m_File.file, objPath, label,
                    item + "expected a " + want + ", got the " + ref.component + " of \"" + ref.path + "\"");
        } else {
            // Without a "component" key the field's own search decides which component of the
            // object is taken.
            c = f.findComponent(*go);
            if (!c) throw ContentError(m_File.file, objPath, label, item + "\"" + ref.path + "\" has no " + want);
        }
        return Ref<Component>(c);
    }

    const ParsedFile& m_File;
    const Resolved& m_Templates;
    std::shared_ptr<Scope> m_Scope;
    std::vector<PendingField> m_Pending;
};

// Stops at the first problem by throwing, so later components go unchecked. Components destroyed
// since they were recorded are skipped.
void RunValidators(const std::vector<CreatedComponent>& created) {
    for (const CreatedComponent& c : created) {
        if (!c.component) continue;
        for (const auto& check : c.type->validators) {
            const std::string problem = check(*c.component);
            if (!problem.empty()) throw ContentError(c.file, c.objPath, c.type->name, problem);
        }
    }
}

// Opens a load; the outermost one runs the checks when it closes without error.
class LoadScope {
public:
    // The static points at a member of this object, so a LoadScope must stay where it was made and
    // scopes must close in reverse order, as local variables do.
    LoadScope() {
        m_Load.outer = CurrentLoad();
        CurrentLoad() = &m_Load;
    }
    // Restores the outer load on an exception too. Finish is separate because a failed load must
    // neither run checks nor hand its components on.
    ~LoadScope() { CurrentLoad() = m_Load.outer; }
    void Finish() {
        if (m_Load.outer) {
            // Example: a scene holds an instance whose template has two checked components. The
            // template's Finish adds both to the scene's list and checks nothing; the scene's
            // Finish checks them later, with its overrides applied.
            auto& into = m_Load.outer->created;
            into.insert(into.end(), m_Load.created.begin(), m_Load.created.end());
        } else {
            RunValidators(m_Load.created);
        }
        m_Load.created.clear();
    }

private:
    Load m_Load;
};

void ApplyRender(const ParsedRender* r) {
    // Reset comes first, before the null test, so a scene without "render" does not keep the look
    // of the one before it.
    RenderSettings::ResetToDefaults();
    if (!r) return;
    if (r->sky) RenderSettings::skyColor = *r->sky;
    if (r->ambient) RenderSettings::ambientLight = *r->ambient;
    if (r->fog) RenderSettings::fog = *r->fog;
    if (r->fogColor) RenderSettings::fogColor = *r->fogColor;
    if (r->fogDensity) RenderSettings::fogDensity = *r->fogDensity;
    // A direction of length 0 cannot be normalised (it would divide by zero), so the default
    // stays.
    if (r->lightDirection && glm::length(*r->lightDirection) > 0)
        RenderSettings::lightDirection = glm::normalize(*r->lightDirection);
    if (r->lightColor) RenderSettings::lightColor = *r->lightColor;
    if (r->lightIntensity) RenderSettings::lightIntensity = *r->lightIntensity;
    if (r->shadowStrength) RenderSettings::shadowStrength = *r->shadowStrength;
}

std::shared_ptr<Template> MakeTemplate(std::shared_ptr<const ParsedFile> parsed, Resolved templates) {
    const ParsedObject& root = parsed->objects.front();
    // Worked out before the list is moved into the function below. A root without a name is always
    // a template instance, so there is an entry to ask.
    const std::string name = root.name ? *root.name : templates[size_t(root.templateUse)]->name();
    // The function runs once for each instance, long after this call. It shares ownership of the
    // parsed file and holds the templates, so the references and addresses inside Builder stay
    // valid even when the cache entry has been replaced.
    return std::make_shared<Template>(name, [parsed, templates = std::move(templates)](GameObject& go) {
        const ParsedObject& o = parsed->objects.front();
        // Opened before the base template is built, so that the base hands its components to this
        // load and is checked together with the values set over it.
        LoadScope load;
        auto scope = std::make_shared<Scope>();
        scope->templateRoot = &go;
        Builder b(*parsed, templates, scope);
        if (o.templateUse >= 0) {
            // A template made from another: build that first, then this one's values on top.
            templates[size_t(o.templateUse)]->Build(go);
        }
        // The object exists already, so Fill is used in place of Object, which would create one.
        b.Fill(o, go);
        // References before Finish: when this is the outermost load, Finish runs the validators,
        // and they must see the references in place.
        b.ResolveReferences();
        load.Finish();
    });
}

// ---------------------------------------------------------------- parsed files kept between loads
// Levels load the same scenes and templates again and again, and the game drops unused templates
// between levels. Parsing is most of a load, so each file's parsed form is kept, one per file,
// and used again while the file's text and the component declarations are the same. It holds no
// template and no object: what it names is found again for each load.

// The parsed form is kept for the engine's life: its lists lose the room they grew while being read.
void Compact(ParsedComponent& c) {
    for (ParsedField& f : c.fields) f.items.shrink_to_fit();
    c.fields.shrink_to_fit();
}
// Covers the whole tree, so the nested lists of overrides and children give their spare room back
// too.
void Compact(ParsedObject& o) {
    for (ParsedComponent& c : o.components) Compact(c);
    for (ParsedComponent& c : o.overrides) Compact(c);
    for (ParsedObject& child : o.children) Compact(child);
    o.components.shrink_to_fit();
    o.overrides.shrink_to_fit();
    o.children.shrink_to_fit();
}
// Shrinking may move the elements, so this has to run before a builder stores addresses of them.
// Prepare calls it right after the parse, while the file is still writable.
void Compact(ParsedFile& f) {
    for (ParsedObject& o : f.objects) Compact(o);
    f.objects.shrink_to_fit();
    f.templates.shrink_to_fit();
    f.refs.shrink_to_fit();
}

// What the folder says of a file. While a file's stamp is as it was, its kept parse is used without
// reading the file again (content does not change during a run; each level asked for some sixty files).
struct FileStamp {
    dev_t device = 0;
    // With the device this identifies the file itself: a new file moved over the old name has
    // another inode, even at the same size and time.
    ino_t inode = 0;
    off_t size = 0;
    // Nanoseconds since the epoch. The change time also moves when a tool sets the modification
    // time back to an older value.
    long long modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::filesystem::path& p) {
    struct stat st {};
    // An absent file, a folder or another special kind gives no stamp. The caller then goes on to
    // ReadFile, which words the problem.
    if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    auto ns = [](const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; };
    return FileStamp{st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
}

// A file changed a moment ago may change again within the file system's clock tick, size and all,
// and keep its stamp: such a stamp proves nothing, and the file's text is read and compared instead.
constexpr long long kStampSettleNs = 1000000000LL;

// Both times must lie more than one second back: a file changed 0.4 s ago is not settled, one
// changed 3 s ago is. A time in the future is not settled either. The wall clock is read because
// file times are wall-clock times.
bool Settled(const FileStamp& s) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long nowNs = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    return s.changedNs + kStampSettleNs < nowNs && s.modifiedNs + kStampSettleNs < nowNs;
}

// Where a file's text came from, so that its stamp can stand for the text next time.
struct FileSource {
    std::filesystem::path path;
    std::optional<FileStamp> stamp;  // taken before the text was read
};

struct CachedFile {
    // Size and hash stand in for the text, which is not kept.
    size_t size = 0;
    size_t hash = 0;
    uint64_t registryGeneration = 0;
    std::shared_ptr<const ParsedFile> parsed;
    // Compared together with the stamp, because the key is a label made from the last folder name
    // of the content root: two roots can give the same label.
    std::filesystem::path source;
    std::optional<FileStamp> stamp;  // only a settled one
};

struct ParsedFileCache {
    std::unordered_map<std::string, CachedFile> files;  // by kind and file label
};

// The cache lives in the engine's data, so it ends with the engine. Without an engine it is null,
// and callers then parse each time.
ParsedFileCache* Cache() {
    if (!Engine::Exists()) return nullptr;
    std::shared_ptr<void>& slot = Engine::Get().ResourcesData().parsedContent;
    // The slot is a shared_ptr<void> because the cache type is local to this file. It still
    // destroys the right type, since the deleter is fixed when the object is made.
    if (!slot) slot = std::make_shared<ParsedFileCache>();
    return static_cast<ParsedFileCache*>(slot.get());
}

// The templates a kept file names, loaded again; nothing when the file must be parsed afresh
// (a template it takes its name from is now named otherwise).
std::optional<Resolved> ResolveAgain(const ParsedFile& parsed) {
    Resolved out;
    out.reserve(parsed.templates.size());
    for (const TemplateUse& use : parsed.templates) {
        // Filled in the order of the parsed list, so the stored templateUse indexes fit the new
        // list. A template that is gone or contains itself throws here just as in a fresh parse.
        out.push_back(LoadUsedTemplate(parsed.file, use));
        // The borrowed name is part of the paths stored for this object and its children, so after
        // a rename the parse no longer fits.
        if (use.nameTaken && out.back()->name() != *use.nameTaken) return std::nullopt;
    }
    return out;
}

struct Prepared {
    std::shared_ptr<const ParsedFile> parsed;
    Resolved templates;
};

// The kind is part of the key because one label can be read both as a scene and as a template,
// with different results.
std::string CacheKey(const std::string& fileLabel, bool scene) {
    return (scene ? "scene " : "template ") + fileLabel;
}

// Gives no stamp for text without a file and for files changed too recently. The entry is then
// found again by comparing the text, not by the stamp.
std::optional<FileStamp> SettledStamp(const FileSource* source) {
    if (!source || !source->stamp || !Settled(*source->stamp)) return std::nullopt;
    return source->stamp;
}

// The kept parse of a file whose settled stamp still holds, with its templates loaded again;
// nothing when the file must be read.
std::optional<Prepared> PrepareUnchanged(const std::string& fileLabel, bool scene, const FileSource& source) {
    ParsedFileCache* cache = Cache();
    if (!cache || !source.stamp) return std::nullopt;
    auto it = cache->files.find(CacheKey(fileLabel, scene));
    // Stamp, path and registry generation must all agree; a new generation makes the field
    // pointers in the parse out of date. On a mismatch the file is read, and Prepare may still
    // find its text unchanged.
    if (it == cache->files.end() || !it->second.stamp || *it->second.stamp != *source.stamp ||
        it->second.source != source.path || it->second.registryGeneration != ComponentRegistry::Generation())
        return std::nullopt;
    // Takes a share of its own, so the parse lives on if the cache entry is replaced while it is
    // in use.
    std::shared_ptr<const ParsedFile> parsed = it->second.parsed;
    std::optional<Resolved> templates = ResolveAgain(*parsed);
    if (!templates) return std::nullopt;
    return Prepared{std::move(parsed), std::move(*templates)};
}

// Text that matches the kept entry skips the parse. Otherwise the text is parsed and the entry
// replaced. When the parse throws, the cache is not written, and the old entry still fails to
// match the new text.
Prepared Prepare(const std::string& text, const std::string& fileLabel, bool scene,
                 const FileSource* source = nullptr) {
    ParsedFileCache* cache = Cache();
    const std::string key = CacheKey(fileLabel, scene);
    const size_t hash = std::hash<std::string_view>{}(text);
    const uint64_t generation = ComponentRegistry::Generation();
    if (cache) {
        auto it = cache->files.find(key);
        if (it != cache->files.end() && it->second.size == text.size() && it->second.hash == hash &&
            it->second.registryGeneration == generation) {
            std::shared_ptr<const ParsedFile> parsed = it->second.parsed;
            if (std::optional<Resolved> templates = ResolveAgain(*parsed)) {
                // The text is the same although the stamp did not serve, for example after the
                // file was saved again without a change. Taking over the new stamp lets the next
                // load skip the reading.
                it->second.source = source ? source->path : std::filesystem::path();
                it->second.stamp = SettledStamp(source);
                return {parsed, std::move(*templates)};
            }
        }
    }
    // Also reached with unchanged text, when ResolveAgain found a renamed template and the paths
    // must be made anew.
    const json j = ParseJson(text, fileLabel);
    Parser parser(fileLabel);
    auto built = std::make_shared<ParsedFile>(scene ? parser.Scene(j) : parser.TemplateFile(j));
    Compact(*built);
    std::shared_ptr<const ParsedFile> parsed = std::move(built);
    // The templates were loaded during the parse, so they are taken from the parser and not asked
    // for a second time.
    Prepared out{parsed, parser.TakeResolved()};
    if (cache)
        cache->files[key] = {text.size(), hash, generation, parsed,
                             source ? source->path : std::filesystem::path(), SettledStamp(source)};
    return out;
}

}  // namespace

// ---------------------------------------------------------------- public

nlohmann::json ContentLoader::ReadJson(const std::string& text, const std::string& fileLabel) {
    // Gives other readers the same refusal of repeated keys and deep nesting, with errors under
    // the label they pass.
    return ParseJson(text, fileLabel);
}

std::string ContentLoader::FileLabel(const std::string& relativePath) {
    // A root written "/game/content/" has an empty last part, so the part before it is taken:
    // "scenes/a.json" becomes "content/scenes/a.json". Messages thus show the content folder's
    // name without the machine's full path.
    std::filesystem::path root = Resources::Root().lexically_normal();
    std::string base = root.filename().string();
    if (base.empty()) base = root.parent_path().filename().string();
    if (base.empty()) base = "content";
    return base + "/" + relativePath;
}

void ContentLoader::Install(bool everySceneHasFile) {
    // With everySceneHasFile, a scene without a file ends in the ContentError of BuildScene.
    // Without it, such a scene is passed over and left as it is.
    SceneManager::SetSceneBuilder([everySceneHasFile](Scene& scene) {
        if (everySceneHasFile || HasScene(scene.name())) BuildScene(scene);
    });
    Resources::SetTemplateLoader([](const std::string& path) { return LoadTemplate(path); });
}

bool ContentLoader::HasScene(const std::string& sceneName) {
    if (!SafeContentPath(sceneName)) return false;
    std::error_code ec;
    // The form with an error code returns false on a disk fault, where the other would throw.
    return std::filesystem::is_regular_file(Resources::Root() / "scenes" / (sceneName + ".json"), ec);
}

namespace {

void BuildFrom(Scene& scene, const Prepared& prepared) {
    const ParsedFile& parsed = *prepared.parsed;

    Engine& engine = Engine::Get();
    engine.BeginBuild();
    // Closes the build on each way out, exceptions included. It is declared before the load and
    // the builder, so it is destroyed after them.
    struct EndBuildOnExit {
        Engine& e;
        ~EndBuildOnExit() { e.EndBuild(); }
    } endBuild{engine};

    ApplyRender(parsed.render ? &*parsed.render : nullptr);
    LoadScope load;
    auto scope = std::make_shared<Scope>();
    Builder b(parsed, prepared.templates, scope);
    // Everything this load creates lands at the end of these lists.
    Scene& active = engine.ActiveScene();
    // Template instances may first appear in the active scene and be moved from there, so both
    // lists are remembered. If they hold 10 and 4 objects now, then after a failure those from
    // index 10 and index 4 on belong to this load.
    const size_t firstInScene = scene.Objects().size(), firstInActive = active.Objects().size();
    try {
        for (const ParsedObject& o : parsed.objects) {
            GameObject* go = b.Object(o, nullptr, &scene);
            // The scope is shared with the builder, so each root added here can be found when the
            // references are resolved after the loop.
            scope->roots.emplace_back(go);
        }
        // References first, then the checks, so the validators see finished objects.
        b.ResolveReferences();
        load.Finish();
    } catch (...) {
        // Leave nothing half-built behind, and wake none of it when the build closes.
        std::vector<Ref<GameObject>> made;
        for (size_t i = firstInScene; i < scene.Objects().size(); ++i) made.emplace_back(scene.Objects()[i].get());
        // Skipped when both are the same scene, whose new objects are in the list already.
        if (&active != &scene)
            for (size_t i = firstInActive; i < active.Objects().size(); ++i)
                made.emplace_back(active.Objects()[i].get());
        // The objects were gathered first, so this loop does not walk the scenes' own lists while
        // destroying.
        for (auto& r : made) {
            engine.Destroy(r.Get(), 0.0f);
            r->SetPendingDestroy();
        }
        // The caller still gets the original error; the build is closed as the exception leaves.
        throw;
    }
}

}  // namespace

void ContentLoader::BuildScene(Scene& scene) {
    const std::string rel = "scenes/" + scene.name() + ".json";
    const std::string label = FileLabel(rel);
    // The label is made first because this error needs it; the name is tested before a file is
    // looked at.
    if (!SafeContentPath(scene.name())) throw ContentError(label, "", "", "not a scene name");
    FileSource source{Resources::Root() / rel, {}};
    // Taken before the text is read. If the file changes in between, the kept stamp is the older
    // one and will not match next time, so the file is read again.
    source.stamp = StampOf(source.path);
    if (std::optional<Prepared> kept = PrepareUnchanged(label, true, source)) {
        BuildFrom(scene, *kept);
        return;
    }
    FileText file = ReadFile(source.path);
    // An absent scene file is an error here, unlike an absent template. Callers that allow for it
    // ask HasScene first.
    if (!file.text) throw ContentError(label, "", "", "scene file " + file.problem);
    BuildFrom(scene, Prepare(*file.text, label, true, &source));
}

void ContentLoader::BuildSceneFromText(Scene& scene, const std::string& text, const std::string& fileLabel) {
    // No file stands behind the text, so no stamp is stored. The same text under the same label
    // still finds its kept parse by size and hash.
    BuildFrom(scene, Prepare(text, fileLabel, true));
}

std::shared_ptr<Template> ContentLoader::LoadTemplate(const std::string& path) {
    // Null, as for an absent file, so the caller reports it as a missing template at the place
    // that named it.
    if (!SafeContentPath(path)) return nullptr;
    const std::string rel = "templates/" + path + ".json";
    const std::string label = FileLabel(rel);
    FileSource source{Resources::Root() / rel, {}};
    source.stamp = StampOf(source.path);
    auto& loading = LoadingTemplates();
    // Pushed before both ways of preparing the template, since each of them loads the templates
    // this one names and must be able to see the loop.
    loading.push_back(path);
    struct Pop {
        std::vector<std::string>& v;
        // Nested loads have removed their own entries by then, so the last entry is this load's
        // path, also when an exception passes.
        ~Pop() { v.pop_back(); }
    } pop{loading};
    if (std::optional<Prepared> kept = PrepareUnchanged(label, false, source))
        return MakeTemplate(std::move(kept->parsed), std::move(kept->templates));
    FileText file = ReadFile(source.path);
    // Absent gives null, so the file that named the template can say where; a file that exists but
    // cannot be used throws under its own label.
    if (file.missing) return nullptr;
    if (!file.text) throw ContentError(label, "", "", "template file " + file.problem);
    Prepared prepared = Prepare(*file.text, label, false, &source);
    return MakeTemplate(std::move(prepared.parsed), std::move(prepared.templates));
}

// Does not enter a path in the loading list, since the text has no template path of its own that
// another file could name.
std::shared_ptr<Template> ContentLoader::TemplateFromText(const std::string& text, const std::string& fileLabel) {
    Prepared prepared = Prepare(text, fileLabel, false);
    return MakeTemplate(std::move(prepared.parsed), std::move(prepared.templates));
}

}  // namespace engine
