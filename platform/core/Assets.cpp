/*
 * Turns files under the assets root into cached objects by two routes. `LoadResource` reads,
 * builds and caches at once on the calling thread, and may call itself for resources that a file
 * refers to. `LoadTemplateAsync` queues a read for one worker thread, which parses the JSON and
 * posts it to the main thread's queue, where `Complete` builds the template and settles the task.
 * The mutex covers only jobs_, busy_ and stop_; the caches and inFlight_ have no lock, so they
 * belong to the main thread.
 */
#include "platform/core/Assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateReader.h"

namespace Platform {
namespace fs = std::filesystem;

namespace {
// `out` changes only on success. An empty file counts as read and fails later as invalid JSON.
bool ReadFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    out = buf.str();
    return true;
}
}  // namespace

Assets::Assets(Engine& engine, fs::path root) : engine_(engine), root_(std::move(root)) {}

Assets::~Assets() {
    {
        // The flag is set under the lock so the worker cannot miss it between testing its
        // condition and going to sleep. Reads still queued are abandoned, and joining before the
        // members go away keeps the worker from using them afterwards.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Tasks whose load will not complete are cancelled, so nothing awaiting them is left pending.
    for (auto& [address, tcs] : inFlight_) tcs.TrySetCanceled();
}

Assets& Assets::Current() { return Engine::Require().GetAssets(); }

// Throws at the first broken rule. The character set leaves out backslash and colon, which rules
// out Windows separators and drive letters, and the bytes of non-ASCII text.
void Assets::CheckRelativePath(std::string_view path, std::string_view what) {
    auto bad = [&](const std::string& why) {
        const std::string shown = path.size() > 120 ? std::string(path.substr(0, 120)) + "..." : std::string(path);
        throw AssetError(std::string(what) + " \"" + shown + "\": " + why);
    };
    if (path.empty()) bad("is empty");
    // Longer names than the file system takes would fail there with its own error.
    if (path.size() > MaxPathLength) bad("is longer than " + std::to_string(MaxPathLength) + " characters");
    if (path.front() == '/') bad("must be relative to the assets folder");
    for (char c : path) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.' || c == '/' || c == ' ';
        if (!ok) bad("may hold only letters, digits, '_', '-', '.', ' ' and '/'");
    }
    size_t start = 0;
    // `<=` rather than `<` gives a trailing slash its empty last part: for "a/", start reaches 2,
    // equal to the size, and the empty part is refused. For "a/b", start goes 0, 2, 4 and the loop
    // ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") bad("may not have empty, '.' or '..' parts");
        if (seg.size() > MaxNameLength) bad("has a part longer than " + std::to_string(MaxNameLength) + " characters");
        start = end + 1;
    }
}

fs::path Assets::SceneFile(const std::string& name) const {
    CheckRelativePath(name, "scene name");
    fs::path file = root_ / "scenes" / (name + ".json");
    std::error_code ec;
    // With an error code, a failed lookup reads as a missing file instead of raising the file
    // system's own exception.
    if (!fs::exists(file, ec)) throw AssetError("no scene \"" + name + "\" (" + file.string() + ")");
    return file;
}

void Assets::ForEachLoaded(const std::function<void(Object&)>& visit) const {
    // The caches are hashed; sorting the keys keeps every enumeration in one order.
    auto inOrder = [&](const auto& cache) {
        std::vector<const std::string*> keys;
        keys.reserve(cache.size());
        for (const auto& entry : cache) keys.push_back(&entry.first);
        std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
        for (const std::string* k : keys) {
            Object* o = cache.at(*k).get();
            if (IsAlive(o)) visit(*o);
        }
    };
    inOrder(resources_);
    inOrder(addressed_);
}

// The extension carries its dot, as `LoadResource` compares it with what the path's extension()
// returns. Registering one again replaces its loader.
void Assets::RegisterLoader(const std::string& extension, Loader loader) { loaders_[extension] = std::move(loader); }

// Builds an object from a JSON file. "root" is tested first, so a document holding it is read as a
// template whatever `kind` asks for; `Load` checks the resulting type. The opposite mismatch is
// refused here, before any field is read or any further resource is loaded.
std::shared_ptr<Object> Assets::ReadJsonAsset(const fs::path& file, ReadContext::AssetKind kind) {
    std::string text;
    if (!ReadFile(file, text)) throw AssetError(file.string() + ": cannot be read");
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw AssetError(file.string() + ": not valid JSON");
    if (doc.is_object() && doc.contains("root")) return TemplateReader::ReadTemplate(doc, file.string(), *this);
    if (!doc.is_object() || !doc.contains("type"))
        throw AssetError(file.string() + ": expected a template {\"root\": ...} or a data asset {\"type\": ..., \"fields\": ...}");
    if (kind == ReadContext::AssetKind::Template)
        throw AssetError(file.string() + ": expected a template {\"root\": ...}, found a data asset");
    // References to other resources come back through `LoadResource`, so they share its cache and
    // its check for cycles.
    ReadContext ctx(file.string(), [this](const std::string& p, ReadContext::AssetKind k) { return LoadResource(p, k); });
    if (!doc["type"].is_string()) {
        auto s = ctx.Push("type");
        ctx.Fail("expected a type name");
    }
    std::string typeName = doc["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (info == nullptr || !info->isDataAsset || !info->create) {
        auto s = ctx.Push("type");
        ctx.Fail("a registered data asset type, not \"" + typeName + "\"");
    }
    // Unknown keys are errors, so a misspelt "fields" is reported instead of giving an asset with
    // default values.
    for (auto& [key, v] : doc.items())
        if (key != "type" && key != "fields") {
            auto s = ctx.Push(key);
            ctx.Fail("only \"type\" and \"fields\" at the top of a data asset");
        }
    std::shared_ptr<Object> asset = info->create();
    asset->SetName(file.stem().string());
    if (doc.contains("fields")) {
        auto s = ctx.Push("fields");
        info->ReadFields(info->fromObject(asset.get()), doc["fields"], ctx);
    }
    // Runs after the fields, since references met while reading them are only deferred until now.
    ctx.ResolveRefs();
    return asset;
}

std::string Assets::ResourcePathOf(const Object* asset) const {
    if (asset == nullptr) return {};
    const Object* root = asset;
    // A component is looked up by its owner too, since the cache holds a template under its root
    // object.
    if (const auto* c = dynamic_cast<const Component*>(asset); c != nullptr && c->Owner() != nullptr) root = c->Owner();
    // The shortest path wins, so the answer does not hang on the map's order.
    std::string found;
    for (const auto& [path, o] : resources_)
        if ((o.get() == asset || o.get() == root) && (found.empty() || path.size() < found.size() || (path.size() == found.size() && path < found)))
            found = path;
    return found;
}

// The cache key is the path as written, so "Config" and "Config.json" are separate entries. A hit
// ignores `kind`, and a destroyed asset is loaded anew and replaces its old entry.
Object* Assets::LoadResource(std::string_view pathView, ReadContext::AssetKind kind) {
    std::string path(pathView);
    CheckRelativePath(path, "resource path");
    if (auto it = resources_.find(path); it != resources_.end() && !it->second->IsDestroyed()) return it->second.get();
    // If a refers to b and b back to a, the second request for a finds its mark still set and
    // throws, where it would otherwise recurse without end.
    if (loading_[path]) throw AssetError("resource \"" + path + "\" refers back to itself");
    loading_[path] = true;
    // Clears the mark on every way out, exceptions included; a mark left behind would make later
    // loads of this path report a cycle.
    struct Done {
        std::unordered_map<std::string, bool>& m;
        std::string p;
        ~Done() { m.erase(p); }
    } done{loading_, path};

    fs::path base = root_ / "resources";
    std::shared_ptr<Object> asset;
    fs::path direct = base / path;
    std::string ext = direct.extension().string();
    // Without an error code these raise the file system's own error (a name too long for it).
    std::error_code ec;
    auto isFile = [&ec](const fs::path& p) { return fs::is_regular_file(p, ec); };
    // A path with an extension is tried as written first. "level.1" without such a file goes on to
    // "level.1.json", as the suffix is appended and does not replace ".1".
    if (!ext.empty() && isFile(direct)) {
        if (ext == ".json") {
            asset = ReadJsonAsset(direct, kind);
        } else if (auto l = loaders_.find(ext); l != loaders_.end()) {
            asset = l->second(direct);
        } else {
            throw AssetError(direct.string() + ": no loader for \"" + ext + "\" files");
        }
    } else if (isFile(base / (path + ".json"))) {
        asset = ReadJsonAsset(base / (path + ".json"), kind);
    } else {
        // loaders_ is an ordered map, so when "icon" matches several files, the extension that
        // sorts first wins.
        for (auto& [e, loader] : loaders_)
            if (isFile(base / (path + e))) {
                asset = loader(base / (path + e));
                break;
            }
    }
    if (!asset) throw AssetError("resource \"" + path + "\" not found under " + base.string());
    Object* raw = asset.get();
    // A data asset that rejects its own contents is not kept: the next load fails the same way.
    if (auto* data = dynamic_cast<DataAsset*>(raw)) {
        try {
            data->OnEnable();
        } catch (const AssetError& e) {
            throw AssetError("resource \"" + path + "\": " + e.what());
        }
    }
    resources_[path] = std::move(asset);
    return raw;
}

// A bad address gives a failed task, not an exception from the call. Requests for an address
// already being read share one read and one result; the token cancels only the caller's own wait.
Task<Ref<SceneObject>> Assets::LoadTemplateAsync(const std::string& address, CancellationToken token) {
    try {
        CheckRelativePath(address, "address");
    } catch (...) {
        return Task<Ref<SceneObject>>::FromException(std::current_exception());
    }
    if (auto it = addressed_.find(address); it != addressed_.end())
        return Task<Ref<SceneObject>>::FromResult(Ref<SceneObject>(it->second.get()));
    auto it = inFlight_.find(address);
    if (it == inFlight_.end()) {
        it = inFlight_.emplace(address, TaskCompletionSource<Ref<SceneObject>>()).first;
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back({address, root_ / "addressables" / (address + ".json")});
            // Raised under the same lock that queues the job, so `AwaitReads` cannot find the
            // count at 0 while a read is waiting.
            ++busy_;
            if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
        }
        wake_.notify_one();
    }
    return WithCancellation(it->second.GetTask(), token);
}

void Assets::WorkerLoop() {
    for (;;) {
        ReadJob job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
            // Stopping comes before remaining jobs, which keeps shutdown from waiting for the
            // whole queue.
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        std::string text, error;
        nlohmann::json doc;
        if (!ReadFile(job.file, text)) {
            error = "address \"" + job.address + "\": no asset at " + job.file.string();
        } else {
            doc = nlohmann::json::parse(text, nullptr, false);
            if (doc.is_discarded()) error = job.file.string() + ": not valid JSON";
        }
        // Building objects needs the type registry and the engine: the main thread does it.
        engine_.GetMainThreadQueue().Post(
            [this, address = job.address, file = job.file, doc = std::move(doc), error = std::move(error)]() mutable {
                Complete(address, file, std::move(doc), std::move(error));
            });
        {
            // Lowered only after the result is posted. The other way round, `AwaitReads` could
            // return and the frame could run its posted work before this result was in the queue.
            std::lock_guard lock(mutex_);
            --busy_;
        }
        idle_.notify_all();
    }
}

// Waits for reading and posting only; the templates exist once the main thread has run the posted
// `Complete` calls.
void Assets::AwaitReads() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return busy_ == 0; });
}

void Assets::Complete(const std::string& address, const fs::path& file, nlohmann::json doc, std::string error) {
    auto it = inFlight_.find(address);
    if (it == inFlight_.end()) return;
    auto tcs = it->second;
    // Taken out before the build, so a failed address is no longer in flight and the next request
    // reads its file again. `tcs` is a copy because erasing destroys the stored one.
    inFlight_.erase(it);
    try {
        if (!error.empty()) throw AssetError(error);
        if (!doc.is_object() || !doc.contains("root")) throw AssetError(file.string() + ": expected a template {\"root\": ...}");
        auto root = TemplateReader::ReadTemplate(doc, file.string(), *this);
        // Cached before the task is settled, so code that the result resumes already sees
        // `IsLoaded` return true.
        addressed_[address] = root;
        tcs.TrySetResult(Ref<SceneObject>(root.get()));
    } catch (const std::exception& e) {
        Log::Error(std::string("Loading \"") + address + "\" failed: " + e.what());
        tcs.TrySetException(std::make_exception_ptr(AssetError(e.what())));
    }
}

}  // namespace Platform
