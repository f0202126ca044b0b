/*
 * Lays the segments of ropes in level JSON by running the rope builder on a temporary scene copy
 * and turning the result back into JSON. Run drives it for one level after another: FindRopes
 * collects pointers into the parsed document, RebuildRope replaces those nodes in place, and the
 * whole document is then read again as a template. The level on disk is replaced after its ropes
 * were rebuilt and that reading succeeded, by way of a temporary file beside it. PreviewSvg draws
 * the finished document and changes nothing in it. Problems are gathered as text in the report,
 * and one failed level does not stop the next.
 */
#include "tools/ropemaker/RopeMakerTool.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "game/level/BombItem.h"
#include "game/level/Rope.h"
#include "game/level/RopeMaker.h"
#include "game/level/RockItem.h"
#include "game/level/RopeNode.h"
#include "kits/common/ColorUtils.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateReader.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderModule.h"

namespace RopeTool {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Authored numbers keep five decimals: enough for a pose, and a rebuild gives the same text.
double Tidy(float v) {
    // Rounds in double, as the float's own digits would show up in the text: 1.234567 becomes
    // 123456.7, then 123457, then 1.23457.
    const double r = std::round(static_cast<double>(v) * 1e5) / 1e5;
    // Negative zero compares equal to zero, so a tiny negative value such as -0.000001 is written
    // as 0 and not as -0.0.
    return r == 0.0 ? 0.0 : r;
}
Json Num(float v) {
    // Whole values become JSON integers, so 2.0 is written as 2 while 2.5 stays as it is. The
    // bound of 1e9 keeps the cast well inside the range of long long.
    const double t = Tidy(v);
    if (t == std::floor(t) && std::fabs(t) < 1e9) return static_cast<long long>(t);
    return t;
}
Json Pair(Platform::Vector2 v) { return Json::array({Num(v.x), Num(v.y)}); }

// Rope "left" and index 3 give "left-seg-3". IsSegmentOf and the index parsing in RebuildRope take
// this form apart again, so the three must change together.
std::string SegmentId(const std::string& rope, size_t k) { return rope + "-seg-" + std::to_string(k); }
// Tells generated children from authored ones. For rope "left", "left-seg-3" is a segment, while
// "left-seg-" and "left-seg-3b" are not, so a rebuild keeps those two as ordinary children.
bool IsSegmentOf(const Json& child, const std::string& rope) {
    if (!child.is_object() || !child.contains("id") || !child["id"].is_string()) return false;
    const std::string id = child["id"].get<std::string>();
    const std::string prefix = rope + "-seg-";
    return id.size() > prefix.size() && id.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(id.begin() + static_cast<long>(prefix.size()), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The id wins over the name. Run also looks ropes up by this result, which works because
// RebuildRope has by then refused nodes without a non-empty id.
std::string NodeName(const Json& node) {
    if (node.contains("id") && node["id"].is_string()) return node["id"].get<std::string>();
    if (node.contains("name") && node["name"].is_string()) return node["name"].get<std::string>();
    return "(unnamed)";
}

// Whether the node (inline or through its template) carries a RopeMaker.
bool CarriesMaker(const Json& node, Platform::Assets& assets) {
    // An inline component settles the question without loading a template; entries that are not
    // objects are passed over.
    if (node.contains("components") && node["components"].is_array())
        for (const Json& c : node["components"])
            if (c.is_object() && c.value("type", "") == "RopeMaker") return true;
    // A node that is a copy of a template need not list the component itself, so the loaded
    // template is asked.
    if (node.contains("template") && node["template"].is_string()) {
        auto* t = assets.Load<Platform::SceneObject>(node["template"].get<std::string>());
        return t->GetComponent<RopeMaker>() != nullptr;
    }
    return false;
}

// Walks depth first and puts a parent before its children. The results point into the document
// itself, which lets RebuildRope edit the level without searching for the node again.
void FindRopes(Json& node, Platform::Assets& assets, std::vector<Json*>& out) {
    if (!node.is_object()) return;
    if (CarriesMaker(node, assets)) out.push_back(&node);
    if (node.contains("children") && node["children"].is_array())
        for (Json& c : node["children"]) FindRopes(c, assets, out);
}

Json JointJson(const Platform::Joint2D& j, const std::string& rope, const std::vector<RopeNode*>& nodes) {
    Json fields = Json::object();
    const Platform::Rigidbody2D* body = j.ConnectedBody();
    Json connected = nullptr;
    // A scene pointer means nothing in a file, so the connected body is looked up among the rope's
    // segments and written as a reference to that segment's id. A body outside the rope, or none,
    // leaves the value null.
    for (size_t k = 0; k < nodes.size(); ++k)
        if (body != nullptr && nodes[k]->rb.Get() == body) connected = Json{{"ref", SegmentId(rope, k)}};
    fields["connectedBody"] = connected;
    fields["anchor"] = Pair(j.Anchor());
    // The connected anchor is written when it was set by hand; with auto-configuration on, the
    // flag alone is stored.
    if (!j.AutoConfigureConnectedAnchor()) fields["connectedAnchor"] = Pair(j.ConnectedAnchor());
    fields["autoConfigureConnectedAnchor"] = j.AutoConfigureConnectedAnchor();
    // A joint that is not a hinge is written as a fixed joint, so a further joint type needs its
    // own branch here.
    std::string type = "Platform.FixedJoint2D";
    if (const auto* h = dynamic_cast<const Platform::HingeJoint2D*>(&j)) {
        type = "Platform.HingeJoint2D";
        fields["useLimits"] = h->UseLimits();
        fields["lowerAngle"] = Num(h->LowerAngle());
        fields["upperAngle"] = Num(h->UpperAngle());
    }
    return Json{{"type", type}, {"fields", fields}};
}

// Sets a field of the rope node's own component: inline when the node lists the component,
// else as an override of its template's root.
void SetRootField(Json& node, const std::string& type, const std::string& field, const Json& value) {
    // The inline component has to be tried first: if the node lists it, the value belongs in its
    // fields, and the override below is for a component that comes with the template.
    if (node.contains("components") && node["components"].is_array())
        for (Json& c : node["components"])
            if (c.is_object() && c.value("type", "") == type) {
                c["fields"][field] = value;
                return;
            }
    // Indexing creates the missing levels, so a node without overrides gains the object, the
    // component entry and the field in one go.
    node["overrides"][type][field] = value;
}

// Writes the document with one space of indent, then folds lists made up of numbers onto one line.
// The list "[", "1,", "2.5", "]" spread over four lines becomes "[1, 2.5]"; lists holding objects,
// strings or other lists keep their line breaks, though number lists inside them are folded.
std::string Dump(const Json& doc) {
    // One short number list a line, as the level generator writes them.
    std::string text = doc.dump(1);
    // Static, so the pattern is compiled once and not for each level.
    static const std::regex numbers(R"(\[\s*(-?[\d.eE+-]+(?:,\s*-?[\d.eE+-]+)*)\s*\])");
    std::string out;
    auto begin = std::sregex_iterator(text.begin(), text.end(), numbers);
    size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        // Copies the text between the previous list and this one unchanged; `last` marks how far
        // the input has been used up.
        out.append(text, last, static_cast<size_t>(it->position()) - last);
        std::string inner = (*it)[1].str();
        std::string compact;
        std::istringstream parts(inner);
        std::string item;
        while (std::getline(parts, item, ',')) {
            // The pieces still carry the line breaks and indent of the dump, which are cut from
            // both ends before joining with a comma and one space.
            item.erase(0, item.find_first_not_of(" \n"));
            item.erase(item.find_last_not_of(" \n") + 1);
            compact += (compact.empty() ? "" : ", ") + item;
        }
        out += "[" + compact + "]";
        last = static_cast<size_t>(it->position() + it->length());
    }
    // The tail after the last list, or the whole text when no list matched.
    out.append(text, last, std::string::npos);
    return out + "\n";
}

// What RebuildRope tells Run: `ok` false keeps the level from being written, and `changed` says
// that the node's JSON now differs from what was read.
struct Outcome {
    bool ok = true;
    bool changed = false;
};

// Rebuilds one rope node of `file` in place (in the JSON). Problems go to `report`.
Outcome RebuildRope(Json& node, const std::string& file, Platform::Assets& assets, std::string& report) {
    Outcome out;
    const std::string where = file + ": rope node '" + NodeName(node) + "'";
    // The id is needed before anything is built, since both the segment ids and the references
    // between joints are formed from it.
    if (!node.contains("id") || !node["id"].is_string() || node["id"].get<std::string>().empty()) {
        report += where + ": has no id; segments are named after it\n";
        return {false, false};
    }
    const std::string id = node["id"].get<std::string>();

    // The rope alone, without its children, is enough to build from.
    Json alone = node;
    // Old segments would otherwise be counted among the new ones below. The node's own pose is
    // dropped from this copy alone; `updated` starts from the full node further down, so the
    // authored position, rotation and scale survive.
    alone.erase("children");
    alone.erase("position");
    alone.erase("rotation");
    alone.erase("scale");
    RopeMaker* maker = nullptr;
    Platform::SceneObject* placed = nullptr;
    try {
        // The reader takes the plain JSON type while this tool works in the ordered one, so the
        // node goes through text to convert it.
        auto tree = Platform::TemplateReader::ReadTemplate(nlohmann::json::parse(Json{{"root", alone}}.dump()), file, assets);
        // From here on the placed copy belongs to this function, and the exits below destroy it,
        // so a further early return has to do the same.
        placed = Platform::Instantiation::Place(std::move(tree), nullptr);
        maker = placed->GetComponent<RopeMaker>();
    } catch (const std::exception& e) {
        report += where + ": " + e.what() + "\n";
        return {false, false};
    }
    if (maker == nullptr) {
        report += where + ": carries no RopeMaker\n";
        Platform::DestroyImmediate(placed);
        return {false, false};
    }
    Rope* rope = maker->GetRope();
    // The builder may adjust these two values on the root while it lays the segments. They are
    // noted first so that a real change can be told apart and written back to the node.
    const float factorBefore = rope != nullptr ? rope->nodeLineLengthFactor : 0.0f;
    const float widthBefore = rope != nullptr && rope->lr.Get() != nullptr ? rope->lr->widthMultiplier : 0.0f;
    std::string problem;
    try {
        // An empty string means success. An exception is turned into the same kind of text, so
        // both failures take one way out.
        problem = maker->CreateRope();
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!problem.empty()) {
        report += where + ": " + problem + "\n";
        Platform::DestroyImmediate(placed);
        return {false, false};
    }

    // The position in this list is the segment's number: it goes into the id, and JointJson uses
    // the same list to name the body a joint holds on to.
    const std::vector<RopeNode*> nodes = placed->GetComponentsInChildren<RopeNode>(true);
    Json segments = Json::array();
    for (size_t k = 0; k < nodes.size(); ++k) {
        const RopeNode& n = *nodes[k];
        // Each segment is a connected copy: it names the template it was made from.
        const Platform::SceneObject* tmpl = n.GetSceneObject().TemplateSource();
        const std::string path = tmpl != nullptr ? assets.ResourcePathOf(tmpl) : std::string();
        // A segment is stored as a reference to its template, so one without a resource path
        // cannot be written. The message gives the index in the prefab list, which wraps round:
        // with two prefabs, segment 5 comes from number 1.
        if (path.empty()) {
            report += where + ": segment template " + std::to_string(k % maker->ropeNodePrefabs.size()) + " is not a resource\n";
            Platform::DestroyImmediate(placed);
            return {false, false};
        }
        const Platform::Transform& t = n.GetTransform();
        float angle = t.LocalEulerAngles().z;
        // Brings the angle into the range up to 180 either way, so 350 degrees is written as -10.
        if (angle > 180.0f) angle -= 360.0f;
        Json seg = Json::object();
        seg["template"] = path;
        seg["id"] = SegmentId(id, k);
        seg["name"] = SegmentId(id, k);
        seg["position"] = Pair({t.LocalPosition().x, t.LocalPosition().y});
        // Rotation is left out when it rounds to zero, and scale when it is exactly one, which
        // keeps straight segments short in the file.
        if (Tidy(angle) != 0.0) seg["rotation"] = Num(angle);
        if (t.LocalScale().x != 1.0f || t.LocalScale().y != 1.0f) seg["scale"] = Pair({t.LocalScale().x, t.LocalScale().y});
        Json joints = Json::array();
        // The full node list is handed over, not just the segments written so far, so a joint may
        // also refer to a later one.
        for (const Platform::Joint2D* j : n.GetSceneObject().GetComponents<Platform::Joint2D>()) joints.push_back(JointJson(*j, id, nodes));
        if (!joints.empty()) seg["components"] = joints;
        segments.push_back(seg);
    }
    // Has to be read before the copy is destroyed. After that `rope` is merely compared with null
    // and must not be followed.
    const float factorAfter = rope != nullptr ? rope->nodeLineLengthFactor : 0.0f;
    const float widthAfter = rope != nullptr && rope->lr.Get() != nullptr ? rope->lr->widthMultiplier : 0.0f;
    Platform::DestroyImmediate(placed);

    // Children authored under a segment move to the new segment of the same index.
    Json others = Json::array();
    // These point into the node's present children and stay good because the node is not replaced
    // until the last lines of the function.
    std::vector<const Json*> oldSegments;
    if (node.contains("children") && node["children"].is_array())
        for (const Json& c : node["children"]) {
            if (IsSegmentOf(c, id)) {
                oldSegments.push_back(&c);
            } else {
                others.push_back(c);
            }
        }
    // Of an old segment just its children are carried over; other edits made to it by hand give
    // way to the fresh build.
    for (const Json* old : oldSegments) {
        const std::string oldId = (*old)["id"].get<std::string>();
        if (!old->contains("children") || (*old)["children"].empty()) continue;
        // Digits only (IsSegmentOf); too many for a number is past any build.
        size_t k = SIZE_MAX;
        // Skips the rope's id and the five characters of "-seg-": in "left-seg-12" the digits
        // start at 4 + 5 = 9.
        const char* digits = oldId.data() + id.size() + 5;
        std::from_chars(digits, oldId.data() + oldId.size(), k);
        // A shorter rope may have no place for authored children. Returning here, before the node
        // is replaced, reports them instead of dropping them.
        if (k >= segments.size()) {
            report += where + ": segment '" + oldId + "' carries children but the new build has only " +
                      std::to_string(segments.size()) + " segments\n";
            return {false, false};
        }
        segments[k]["children"] = (*old)["children"];
    }
    Json updated = node;
    // Segments come first and the authored children follow in their old order, so a second build
    // arranges them the same way.
    Json children = segments;
    for (const Json& c : others) children.push_back(c);
    if (children.empty()) {
        updated.erase("children");
    } else {
        updated["children"] = children;
    }
    // Compared after rounding to five decimals, so noise from the float arithmetic does not add a
    // field to the node.
    if (rope != nullptr && Tidy(factorAfter) != Tidy(factorBefore))
        SetRootField(updated, "Rope", "nodeLineLengthFactor", Num(factorAfter));
    if (rope != nullptr && Tidy(widthAfter) != Tidy(widthBefore))
        SetRootField(updated, "Platform.LineRenderer", "widthMultiplier", Num(widthAfter));
    // Must come before the move below, which empties `updated`. This comparison is what --check
    // reports and what decides whether the file is written.
    out.changed = updated != node;
    node = std::move(updated);
    return out;
}

// The builder's drawings (path points and lines, segment axes) over grey collider boxes.
std::string PreviewSvg(const Json& doc, const std::string& file, Platform::Assets& assets) {
    auto tree = Platform::TemplateReader::ReadTemplate(nlohmann::json::parse(doc.dump()), file, assets);
    Platform::SceneObject* level = Platform::Instantiation::Place(std::move(tree), nullptr);
    std::vector<std::string> items;
    // The picture covers at least 6 by 10 units, even for an empty level; `grow` can widen that
    // frame but not shrink it.
    float minX = -3, minY = -5, maxX = 3, maxY = 5;
    auto grow = [&](float x, float y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    auto num = [](float v) {
        char buf[32];
        // Writes a dot as the decimal sign whatever the locale, which SVG needs. The 32 characters
        // are enough for the shortest form of a double.
        auto r = std::to_chars(buf, buf + sizeof buf, Tidy(v));
        return std::string(buf, r.ptr);
    };
    auto colour = [&](Platform::Color c) {
        // Clamped first, since a channel outside 0 to 1 is no valid byte; 0.5 becomes 127.5 and is
        // rounded to 128.
        auto byte = [](float v) { return std::to_string(static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f))); };
        // The text closes the stroke attribute it is placed in and leaves fill-opacity open, so
        // the caller's next quote ends that one. It fits inside a quoted stroke value and nowhere
        // else.
        return "rgb(" + byte(c.r) + "," + byte(c.g) + "," + byte(c.b) + ")\" stroke-opacity=\"" + num(c.a * 0.75f) +
               "\" fill-opacity=\"0";
    };
    for (Platform::Collider2D* c : level->GetComponentsInChildren<Platform::Collider2D>(true)) {
        if (!c->HasShapes()) continue;
        Platform::Bounds2D b = c->GetBounds();
        grow(b.min.x, b.min.y);
        grow(b.max.x, b.max.y);
        // SVG counts y downwards, so heights are negated throughout and the top edge becomes the
        // start: a box from y 1 to 3 is drawn at -3 with height 2.
        items.push_back("<rect x=\"" + num(b.min.x) + "\" y=\"" + num(-b.max.y) + "\" width=\"" + num(b.max.x - b.min.x) +
                        "\" height=\"" + num(b.max.y - b.min.y) + "\" fill=\"none\" stroke=\"#9a9a9a\" stroke-width=\"0.02\"/>");
    }
    for (RopeMaker* m : level->GetComponentsInChildren<RopeMaker>(true)) {
        const std::vector<Platform::Vector3> pts = m->AllWorldPoints();
        // Written as i + 1 < size because size - 1 would wrap round to a huge number for a rope
        // without points.
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            items.push_back("<line x1=\"" + num(pts[i].x) + "\" y1=\"" + num(-pts[i].y) + "\" x2=\"" + num(pts[i + 1].x) +
                            "\" y2=\"" + num(-pts[i + 1].y) + "\" stroke=\"" + colour(ColorUtils::lightGreen) +
                            "\" stroke-width=\"0.03\"/>");
        for (size_t i = 0; i < pts.size(); ++i) {
            // A single point counts as the first end and takes its colour from fixEnd1. Ends that
            // are neither fixed nor pivotable stay green like the points between them.
            const bool end = i == 0 || i + 1 == pts.size();
            Platform::Color c = ColorUtils::lightGreen;
            if (end) {
                const RopeMaker::FixEndType type = i == 0 ? m->fixEnd1 : m->fixEnd2;
                if (type == RopeMaker::FixEndType::Fixed) c = Platform::Color::Black();
                if (type == RopeMaker::FixEndType::Pivotable) c = ColorUtils::pink;
            }
            grow(pts[i].x, pts[i].y);
            items.push_back("<circle cx=\"" + num(pts[i].x) + "\" cy=\"" + num(-pts[i].y) + "\" r=\"" + num(end ? 0.15f : 0.1f) +
                            "\" stroke=\"" + colour(c) + "\" stroke-width=\"0.03\"/>");
        }
    }
    for (RopeNode* n : level->GetComponentsInChildren<RopeNode>(true)) {
        const Platform::Transform& t = n->GetTransform();
        // The segment lies along its local x axis, centred on its origin, so length 1 runs from
        // -0.5 to 0.5 before the transform puts it into the world.
        const Platform::Vector3 a = t.TransformPoint({-n->nodeLength / 2.0f, 0, 0});
        const Platform::Vector3 b = t.TransformPoint({n->nodeLength / 2.0f, 0, 0});
        items.push_back("<line x1=\"" + num(a.x) + "\" y1=\"" + num(-a.y) + "\" x2=\"" + num(b.x) + "\" y2=\"" + num(-b.y) +
                        "\" stroke=\"#ff00ff\" stroke-width=\"0.03\"/>");
    }
    // The reach of each rock's crush and each bomb's blast.
    auto reach = [&](Platform::Vector2 centre, float radius) {
        grow(centre.x - radius, centre.y - radius);
        grow(centre.x + radius, centre.y + radius);
        items.push_back("<circle cx=\"" + num(centre.x) + "\" cy=\"" + num(-centre.y) + "\" r=\"" + num(radius) +
                        "\" stroke=\"" + colour(ColorUtils::orange) + "\" stroke-width=\"0.03\"/>");
    };
    for (RockItem* r : level->GetComponentsInChildren<RockItem>(true)) reach(r->ExplosionCenter(), r->Radius());
    for (BombItem* b : level->GetComponentsInChildren<BombItem>(true)) reach(b->ExplosionCenter(), b->Radius());
    Platform::DestroyImmediate(level);
    const float pad = 0.3f;
    // Because y is flipped, the view starts at -maxY. The untouched frame with its padding gives
    // "-3.3 -5.3 6.6 10.6", shown at 60 pixels a unit as about 396 by 636.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + num(minX - pad) + " " + num(-maxY - pad) + " " +
                      num(maxX - minX + 2 * pad) + " " + num(maxY - minY + 2 * pad) + "\" width=\"" +
                      num((maxX - minX + 2 * pad) * 60) + "\" height=\"" + num((maxY - minY + 2 * pad) * 60) + "\">\n";
    // SVG paints in document order, so the white ground has to come before the items, and the
    // colliders, collected first, lie under the ropes.
    svg += "<rect x=\"" + num(minX - pad) + "\" y=\"" + num(-maxY - pad) + "\" width=\"" + num(maxX - minX + 2 * pad) +
           "\" height=\"" + num(maxY - minY + 2 * pad) + "\" fill=\"#ffffff\"/>\n";
    for (const std::string& s : items) svg += s + "\n";
    return svg + "</svg>\n";
}

// Writes the text beside the target and then renames it over the target, so a failed write leaves
// the old file whole. On failure `error` is set.
bool WriteThroughTemporary(const fs::path& path, const std::string& text, std::string& error) {
    fs::path tmp = path;
    tmp += ".ropemaker.tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) {
            error = "cannot write " + tmp.string();
            return false;
        }
        f << text;
        // Flushing before the second test brings out errors, such as a full disk, that buffering
        // would hide until after the rename. The block's end then closes the stream.
        f.flush();
        if (!f) {
            error = "cannot write " + tmp.string();
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        // The message is put together before the same error code is reused for removing the
        // temporary.
        error = "cannot replace " + path.string() + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// One level uses the given path as it is. With several, the level's name is added: "out/p.svg" and
// "Level3.json" give "out/p-Level3.svg".
fs::path PreviewPath(const std::string& preview, const fs::path& level, size_t levels) {
    if (levels <= 1) return preview;
    fs::path p(preview);
    return p.parent_path() / (p.stem().string() + "-" + level.stem().string() + p.extension().string());
}

}  // namespace

// Reads left to right into `out`, so a repeated option keeps its last value. On failure `out` may
// already be partly filled, and the caller should look at `error` alone.
bool ParseArguments(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--check") {
            out.check = true;
        } else if (a == "--assets" || a == "--preview") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            if (a == "--assets") {
                // Moves on to the value, so the loop does not take it for a level file. The value
                // is accepted as it stands, even if it begins with dashes.
                out.assets = fs::path(args[++i]);
            } else {
                out.preview = args[++i];
            }
        } else if (a.rfind("--", 0) == 0) {
            error = "unknown option " + a;
            return false;
        } else {
            out.levels.emplace_back(a);
        }
    }
    if (out.levels.empty()) {
        error = "no level file given";
        return false;
    }
    return true;
}

int Run(const Options& options, std::string& report) {
    // One engine serves the whole run, with a render target that draws nothing, so no window is
    // needed. `assets` belongs to it.
    Platform::Engine engine(Platform::EngineOptions{options.assets});
    engine.AddModule<Platform::RenderModule>(Platform::RenderOptions{.target = Platform::RenderTarget::Null});
    Platform::Assets& assets = engine.GetAssets();
    // Once set to 1 it stays so, whatever later levels do.
    int rc = 0;
    for (const fs::path& path : options.levels) {
        const std::string file = path.string();
        Json doc;
        {
            // The stream lives in its own block and is closed before the level may be replaced
            // further down.
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                report += file + ": cannot be read\n";
                rc = 1;
                continue;
            }
            try {
                doc = Json::parse(in);
            } catch (const std::exception& e) {
                report += file + ": not JSON: " + e.what() + "\n";
                rc = 1;
                continue;
            }
        }
        if (!doc.is_object() || !doc.contains("root")) {
            report += file + ": not a template (no \"root\")\n";
            rc = 1;
            continue;
        }
        std::vector<Json*> ropes;
        bool ok = true, changed = false;
        try {
            // Looking for ropes loads templates, so a bad template name can already throw here.
            // Ropes found up to that point are still rebuilt, for their messages, but the level is
            // not written.
            FindRopes(doc["root"], assets, ropes);
        } catch (const std::exception& e) {
            report += file + ": " + e.what() + "\n";
            ok = false;
        }
        for (Json* node : ropes) {
            const std::string name = NodeName(*node);
            Outcome o;
            try {
                o = RebuildRope(*node, file, assets, report);
            } catch (const std::exception& e) {
                // A node the reader or the builder chokes on fails its file, not the whole run.
                report += file + ": rope node '" + name + "': " + e.what() + "\n";
                o = {false, false};
            }
            // One failed rope does not end the loop, so a single run reports the problems of the
            // others too.
            ok = ok && o.ok;
            if (o.changed) {
                changed = true;
                if (options.check) report += file + ": rope '" + name + "' differs from a fresh build\n";
            }
        }
        if (ok) {
            // The whole level must still load as the game reads it, each rope's id naming its
            // builder and each segment id a segment.
            try {
                Platform::TemplateReader::IdMap ids;
                auto tree = Platform::TemplateReader::ReadTemplate(nlohmann::json::parse(doc.dump()), file, assets, ids);
                // The pointers still lead to the ropes, since RebuildRope replaced the nodes'
                // contents and not the nodes. A throw in this loop lands in the catch below and
                // becomes a line of the report.
                for (const Json* node : ropes) {
                    const std::string id = NodeName(*node);
                    auto it = ids.find(id);
                    if (it == ids.end() || Platform::ResolveAs<RopeMaker>(it->second.Get()) == nullptr)
                        throw Platform::AssetError("rope '" + id + "' is not found by its id");
                    if (node->contains("children"))
                        for (const Json& c : (*node)["children"])
                            if (IsSegmentOf(c, id)) {
                                auto seg = ids.find(c["id"].get<std::string>());
                                if (seg == ids.end() || Platform::ResolveAs<RopeNode>(seg->second.Get()) == nullptr)
                                    throw Platform::AssetError("segment '" + c["id"].get<std::string>() + "' is not a RopeNode");
                            }
                }
            } catch (const std::exception& e) {
                report += file + ": the rebuilt level does not load: " + e.what() + "\n";
                ok = false;
            }
        }
        if (!ok || (options.check && changed)) {
            rc = 1;
            continue;
        }
        // A level that already matches is not written again, so its file stays untouched.
        if (!options.check && changed) {
            std::string error;
            if (!WriteThroughTemporary(path, Dump(doc), error)) {
                report += file + ": " + error + "\n";
                rc = 1;
                continue;
            }
            // Counts the ropes in the level, including those that came out the same as before.
            report += file + ": rebuilt " + std::to_string(ropes.size()) + " rope(s)\n";
        }
        // Reached by a level that was just saved or already matched. A failed preview makes the
        // result 1, but a level saved above stays saved.
        if (!options.preview.empty()) {
            std::string error;
            try {
                const std::string svg = PreviewSvg(doc, file, assets);
                if (!WriteThroughTemporary(PreviewPath(options.preview, path, options.levels.size()), svg, error)) {
                    report += file + ": " + error + "\n";
                    rc = 1;
                }
            } catch (const std::exception& e) {
                report += file + ": no preview: " + e.what() + "\n";
                rc = 1;
            }
        }
    }
    return rc;
}

}  // namespace RopeTool
