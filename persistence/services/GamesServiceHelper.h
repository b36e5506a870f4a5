#pragma once
// The game's one bridge to the platform's games service (sign-in, cloud saved games by name) and to
// its content delivery (the bundles of each scene, of each scene's screen pictures, and the static
// bundles kept for the whole run). It sits in the start-up scene; the splash sets it up once
// (StartServices), after which it is kept across scene loads.
//
// Bundle maps: an entry without a bundle is a request on its way, or one that failed; asking again
// never requests it again. Arrived bundles are stored under the name they give themselves.
//
// Cloud saved games: nothing is tried while the player is signed out ("not authenticated"); every
// failure is one log line and the caller is not told (a load's callback runs only on success).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/collections/OrderedDictionary.h"
#include "engine/collections/StringStringDictionary.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/Array.h"

namespace engine
{
class ContentBundle;
struct BundleDelivery;
} // namespace engine

class GamesServiceHelper : public engine::Behaviour
{
    ENGINE_CLASS(GamesServiceHelper, engine::Behaviour)

public:
    using Callback = std::function<void()>;
    using BytesLoaded = std::function<void(const std::string& name, const std::vector<uint8_t>& data)>;
    using Bundle = std::shared_ptr<engine::ContentBundle>;
    using BundleMap = engine::OrderedDictionary<std::string, Bundle>;

    // The set-up bridge; sets one up (without a callback) when none is; null when no open scene
    // holds one.
    static GamesServiceHelper* Instance();
    static void StartServices(Callback callback);
    // Sets up the bridge found in the open scenes and starts the sign-in; `callback` runs when that
    // attempt ends. Nothing happens (and the callback never runs) when a bridge is set up already or
    // no open scene holds one.
    static void InitInstance(Callback callback);
    // Another sign-in attempt; `callback` runs when it ends, signed in or not.
    static void Retry(Callback callback);

    bool IsAuthenticated() const;
    void SaveBytes(const std::string& name, const std::vector<uint8_t>& bytes);
    void LoadBytes(const std::string& name, BytesLoaded callback);

    // The loaded scene and sprites bundles are exactly the scene's.
    bool LoadingSameScene(const std::string& scene) const;
    void UnloadAll();
    void UnloadAllBundlesExceptForScene(const std::string& sceneName);
    // The scene's bundle or sprites bundle; requested on the first ask, null until it has arrived.
    Bundle GetBundleForScene(const std::string& sceneName);
    Bundle GetSpritesBundle(const std::string& sceneName);
    Bundle GetStaticBundleByName(const std::string& name) const;
    Bundle GetBundleByName(const std::string& name) const;
    Bundle GetStaticBundle() const;
    void LoadBundleForScene(const std::string& sceneName);
    void LoadBundleByName(const std::string& name);

    // Designer data: scene -> its bundle, scene -> its sprites bundle, static bundles to request.
    engine::StringStringDictionary SceneToBundleNameDictionary;
    engine::StringStringDictionary AssetsBundleForScene;
    engine::Array<std::string> OnStartBundlesToLoad;

    const BundleMap& NamesToBundles() const { return _namesToBundlesDict; }
    const BundleMap& StaticBundles() const { return _staticBundles; }

private:
    static void SignIn(Callback callback);
    // The bundle named by `table`[key]; null (with one line) when the table lacks the key.
    const std::string* BundleNameFor(const engine::StringStringDictionary& table, const std::string& key,
                                     const char* tableName) const;
    Bundle RequestedBundle(const std::string& bundleName);
    void Request(const std::string& bundleName, bool isStatic);
    static void OnBundleDelivered(const engine::BundleDelivery& delivery, BundleMap& map);

    BundleMap _namesToBundlesDict;
    BundleMap _staticBundles;
};
