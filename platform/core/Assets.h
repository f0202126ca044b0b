#pragma once
// Authored data under the assets root:
//   scenes/<name>.json            scenes, loaded by name
//   resources/<path>.json         templates ({"root": ...}) and data assets ({"type", "fields"}),
//                                 loaded by resource path, at once, and cached
//   addressables/<address>.json   templates loaded asynchronously by address ("level_3")
// Other kinds of file (sprites, sounds) come through loaders that modules register by
// extension. Paths are relative and may not leave the assets root.
//
// An asynchronous load reads and parses its file on a worker thread; it completes on the
// main thread in the posted-work phase of the next frame (the frame waits for reads asked for
// before it), so the same frames always see the same results.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "platform/core/Cancellation.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/ResolveAs.h"

namespace Platform {

class Engine;
class SceneObject;

class Assets {
public:
    using Loader = std::function<std::shared_ptr<Object>(const std::filesystem::path& file)>;

    Assets(Engine& engine, std::filesystem::path root);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    static Assets& Current();
    const std::filesystem::path& Root() const { return root_; }

    // The file of a scene; raises AssetError for an unsafe name or a missing file.
    std::filesystem::path SceneFile(const std::string& name) const;

    // By resource path, cached for the life of the engine. Raises AssetError naming the path
    // when the file is missing, malformed or of another type.
    template <class T>
    T* Load(std::string_view path);
    Object* LoadResource(std::string_view path, ReadContext::AssetKind kind);
    // The resource path a loaded asset came from (a template's root or one of its root's
    // components counts as the template); empty for anything not loaded as a resource.
    std::string ResourcePathOf(const Object* asset) const;

    // A template by address; the task fails with AssetError when the load fails, and is
    // cancelled through the token (the load itself still completes and is cached).
    Task<Ref<SceneObject>> LoadTemplateAsync(const std::string& address, CancellationToken token = {});
    bool IsLoaded(const std::string& address) const { return addressed_.count(address) != 0; }

    // Every cached asset that is still alive: resources in path order, then templates loaded
    // by address in address order (a template is its root object; its descendants are not
    // visited). `visit` must not load or destroy assets.
    void ForEachLoaded(const std::function<void(Object&)>& visit) const;

    void RegisterLoader(const std::string& extension, Loader loader);

    // Waits until the worker has read everything asked for so far (the frame loop does this).
    void AwaitReads();

    // Longest resource path, scene name or address, and longest part of one between '/'.
    static constexpr size_t MaxPathLength = 1024;
    static constexpr size_t MaxNameLength = 200;
    // Raises AssetError unless `path` is a plain relative path inside the assets root, of at
    // most MaxPathLength characters and parts of at most MaxNameLength.
    static void CheckRelativePath(std::string_view path, std::string_view what);

private:
    struct ReadJob {
        std::string address;
        std::filesystem::path file;
    };
    void WorkerLoop();
    void Complete(const std::string& address, const std::filesystem::path& file, nlohmann::json doc, std::string error);
    std::shared_ptr<Object> ReadJsonAsset(const std::filesystem::path& file, ReadContext::AssetKind kind);

    Engine& engine_;
    std::filesystem::path root_;
    std::unordered_map<std::string, std::shared_ptr<Object>> resources_;
    std::unordered_map<std::string, bool> loading_;
    std::unordered_map<std::string, std::shared_ptr<SceneObject>> addressed_;
    std::unordered_map<std::string, TaskCompletionSource<Ref<SceneObject>>> inFlight_;
    std::map<std::string, Loader> loaders_;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<ReadJob> jobs_;
    int busy_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

template <class T>
T* Assets::Load(std::string_view path) {
    constexpr bool isTemplate = std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>;
    Object* o = LoadResource(path, isTemplate ? ReadContext::AssetKind::Template : ReadContext::AssetKind::Other);
    T* t = ResolveAs<T>(o);
    if (t == nullptr) throw AssetError(std::string(path) + ": expected an asset of type " + TypeOf<T>().name);
    return t;
}

// Shortcut on the running engine: Resources::Load<Config>("Config").
class Resources {
public:
    template <class T>
    static T* Load(std::string_view path) {
        return Assets::Current().Load<T>(path);
    }
};

}  // namespace Platform
