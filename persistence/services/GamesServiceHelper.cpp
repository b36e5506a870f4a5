/*
 * Joins the game to the platform's games service and content delivery through one component found
 * in the open scenes. InitInstance does the set-up once: it records the component, configures the
 * service, starts the sign-in, requests the static bundles and hooks cloud copying into slot
 * saves. Since a first call of Instance also performs that set-up, without a callback,
 * StartServices has to come earlier if its callback is to run. Sign-in, saved-game and bundle
 * requests answer through callbacks; delivered bundles land in one of two maps, static or per
 * scene, which the getters read.
 */
#include "persistence/services/GamesServiceHelper.h"

#include "engine/asset/AssetCatalog.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/services/ContentBundle.h"
#include "engine/services/ContentDelivery.h"
#include "engine/services/GamesService.h"
#include "engine/services/Social.h"
#include "persistence/save/SaveServices.h"
#include "persistence/services/DeviceDateText.h"

using engine::GamesService;
using engine::Log;
using engine::SavedGame;
using engine::SavedGameStatus;
using engine::Str;

// Only the designer tables are registered; the two bundle maps are run-time state that
// InitInstance empties.
ENGINE_DEFINE_CLASS(GamesServiceHelper, "GamesServiceHelper")
{
    builder.Field("SceneToBundleNameDictionary", &GamesServiceHelper::SceneToBundleNameDictionary);
    builder.Field("AssetsBundleForScene", &GamesServiceHelper::AssetsBundleForScene);
    builder.Field("OnStartBundlesToLoad", &GamesServiceHelper::OnStartBundlesToLoad);
}

namespace
{
engine::Handle<GamesServiceHelper>& SetUp()
{
    static engine::Handle<GamesServiceHelper> instance;
    return instance;
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }
} // namespace

GamesServiceHelper* GamesServiceHelper::Instance()
{
    // This can still leave no bridge when no open scene holds one, so callers must test the result
    // for null.
    if (!SetUp())
        InitInstance(nullptr);
    return SetUp().Get();
}

void GamesServiceHelper::StartServices(Callback callback) { InitInstance(std::move(callback)); }

void GamesServiceHelper::InitInstance(Callback callback)
{
    if (SetUp())
        return;
    GamesServiceHelper* found = engine::FindObjectOfType<GamesServiceHelper>();
    if (!found)
        return;
    // Recorded before the sign-in starts, so a callback that asks for Instance finds this bridge
    // and does not enter the set-up again.
    SetUp() = found;

    engine::ContentDelivery::Current().SetCacheCompression(true);

    Log::Info(" initialising services");
    GamesService& service = GamesService::Current();
    // The service is configured before the sign-in below, and saved games are switched on here
    // because SaveBytes and LoadBytes work through them.
    service.Initialize(engine::GamesServiceConfig{.savedGames = true});
    service.SetDebugLog(true);
    engine::Social::SetActive(&service);
    Log::Info(" starting sign-in");
    SignIn(std::move(callback));

    found->_namesToBundlesDict.Clear();
    found->_staticBundles.Clear();
    // The array may be unset, which means that there are no static bundles to request.
    if (found->OnStartBundlesToLoad)
        for (size_t i = 0; i < found->OnStartBundlesToLoad.Length(); ++i)
        {
            const std::string& name = found->OnStartBundlesToLoad[i];
            Log::Info("Requesting bundle: " + name);
            // The empty entry goes in before the request, so the delivered bundle replaces it and
            // not the other way round.
            found->_staticBundles.Set(name, nullptr);
            found->Request(name, true);
        }

    found->GetGameObject()->DontDestroyOnLoad();

    // Every slot write copies its files to the cloud through the set-up bridge.
    SaveServices::SaveToCloud() = [](const std::string& name, const std::vector<uint8_t>& bytes) {
        // The bridge is looked up at each save and not captured, so a slot write made after the
        // bridge is gone skips the cloud copy.
        if (GamesServiceHelper* bridge = SetUp().Get())
            bridge->SaveBytes(name, bytes);
    };
}

void GamesServiceHelper::Retry(Callback callback) { SignIn(std::move(callback)); }

void GamesServiceHelper::SignIn(Callback callback)
{
    // The result only reaches the log line; a caller that needs to know whether the player is
    // signed in asks IsAuthenticated from its callback.
    GamesService::Current().Authenticate(engine::SignInMode::Interactive,
                                         [callback = std::move(callback)](bool signedIn, const std::string& status) {
                                             Log::Info(Str("Sign in successful? : ", TrueFalse(signedIn),
                                                           " status returned: ", status));
                                             if (callback)
                                                 callback();
                                         });
}

bool GamesServiceHelper::IsAuthenticated() const { return GamesService::Current().IsAuthenticated(); }

// Saving takes two answers from the service: the saved game is opened by name, then the bytes are
// committed to the opened game. The call returns before either has to arrive.
void GamesServiceHelper::SaveBytes(const std::string& name, const std::vector<uint8_t>& bytes)
{
    Log::Info("trying to save bytes");
    if (!IsAuthenticated())
    {
        Log::Warning("not authenticated");
        return;
    }
    // Name and bytes are captured by value because the caller's references may be gone when the
    // answer comes.
    GamesService::Current().OpenSavedGame(
        name, engine::SavedGameSource::ReadCacheOrNetwork, engine::SavedGameConflict::UseMostRecentlySaved,
        [name, bytes](SavedGameStatus status, const SavedGame& game) {
            if (status != SavedGameStatus::Success)
            {
                Log::Error(Str("Not saved ", name, " , reason: ", engine::SavedGameStatusName(status)));
                return;
            }
            GamesService::Current().CommitSavedGame(
                game, "Saved game at " + DeviceDateText::Now(), bytes,
                [name](SavedGameStatus committed, const SavedGame&) {
                    Log::Info(Str("Saved game ", name, " committed, status: ",
                                  engine::SavedGameStatusName(committed)));
                });
        });
}

// Opens the saved game and then reads it, handing the bytes on together with the name so that one
// callback can serve several slots. Being signed out, a failed open and a failed read each end the
// chain without a call, so a caller must not count on one answer per request.
void GamesServiceHelper::LoadBytes(const std::string& name, BytesLoaded callback)
{
    Log::Info("trying to load bytes");
    if (!IsAuthenticated())
    {
        Log::Warning("not authenticated");
        return;
    }
    GamesService::Current().OpenSavedGame(
        name, engine::SavedGameSource::ReadCacheOrNetwork, engine::SavedGameConflict::UseMostRecentlySaved,
        [name, callback = std::move(callback)](SavedGameStatus status, const SavedGame& game) {
            if (status != SavedGameStatus::Success)
            {
                Log::Error(Str("Not loaded ", name, " , reason: ", engine::SavedGameStatusName(status)));
                return;
            }
            // The callback is copied into this second step: the enclosing lambda is not mutable,
            // so its capture is const and cannot be moved from.
            GamesService::Current().ReadSavedGame(
                game, [name, callback](SavedGameStatus read, const std::vector<uint8_t>& data) {
                    if (read != SavedGameStatus::Success)
                    {
                        Log::Error(Str("Unable to read save data, reason: ", engine::SavedGameStatusName(read)));
                        return;
                    }
                    if (callback)
                        callback(name, data);
                });
        });
}

// Compares keys, so an entry still waiting for its bundle counts too. For a scene with bundle A
// and sprites bundle B, the map {A, B} gives true, while {A} and {A, B, C} give false; for a scene
// without a sprites entry only {A} gives true.
bool GamesServiceHelper::LoadingSameScene(const std::string& scene) const
{
    // Looked up directly and not through BundleNameFor: a scene missing from the table is an
    // ordinary "no" here and logs no error.
    const std::string* bundle = SceneToBundleNameDictionary.Find(scene);
    if (!bundle || !_namesToBundlesDict.ContainsKey(*bundle))
        return false;
    if (const std::string* sprites = AssetsBundleForScene.Find(scene))
        return _namesToBundlesDict.ContainsKey(*sprites) && _namesToBundlesDict.Count() == 2;
    return _namesToBundlesDict.Count() == 1;
}

// Empties the per-scene map only; the static bundles stay loaded.
void GamesServiceHelper::UnloadAll()
{
    if (_namesToBundlesDict.Empty())
        return;
    for (auto& [name, bundle] : _namesToBundlesDict)
    {
        Log::Info(" unloading " + name);
        if (bundle)
            bundle->Unload(true);
        else
            Log::Info(" trying to unload empty bundle");
    }
    // Forgetting the entries, the empty ones included, lets RequestedBundle request the same names
    // again later.
    _namesToBundlesDict.Clear();
    // Memory is given back as soon as the last holder lets go, so releasing the catalogue's
    // unreferenced assets is all there is to reclaim.
    engine::AssetCatalog::Get().ReleaseUnused();
}

void GamesServiceHelper::UnloadAllBundlesExceptForScene(const std::string& sceneName)
{
    const std::string* own = BundleNameFor(SceneToBundleNameDictionary, sceneName, "SceneToBundleNameDictionary");
    // Without a known bundle to keep, nothing is unloaded; the lookup has already logged the
    // missing entry.
    if (!own)
        return;
    for (auto& [name, bundle] : _namesToBundlesDict)
        if (name != *own)
        {
            Log::Info(" unloading " + name);
            if (bundle)
                bundle->Unload(true);
        }
    engine::AssetCatalog::Get().ReleaseUnused();
}

// The result points into the table, so it must not be kept across a change to that table. The
// table's name serves the log line only.
const std::string* GamesServiceHelper::BundleNameFor(const engine::StringStringDictionary& table,
                                                     const std::string& key, const char* tableName) const
{
    const std::string* name = table.Find(key);
    if (!name)
        Log::Error(Str("GamesServiceHelper: ", tableName, " has no entry for scene '", key, "'"));
    return name;
}

GamesServiceHelper::Bundle GamesServiceHelper::GetBundleForScene(const std::string& sceneName)
{
    const std::string* name = BundleNameFor(SceneToBundleNameDictionary, sceneName, "SceneToBundleNameDictionary");
    return name ? RequestedBundle(*name) : nullptr;
}

GamesServiceHelper::Bundle GamesServiceHelper::GetSpritesBundle(const std::string& sceneName)
{
    // A scene without a sprites entry logs an error here, although LoadingSameScene accepts such a
    // scene.
    const std::string* name = BundleNameFor(AssetsBundleForScene, sceneName, "AssetsBundleForScene");
    return name ? RequestedBundle(*name) : nullptr;
}

GamesServiceHelper::Bundle GamesServiceHelper::RequestedBundle(const std::string& bundleName)
{
    // A present key ends the search even when its bundle is null: the request was made earlier,
    // and the caller simply asks again later.
    if (const Bundle* entry = _namesToBundlesDict.Find(bundleName))
        return *entry;
    Request(bundleName, false);
    // Marks the name as requested, so the next ask stops at the lookup above.
    _namesToBundlesDict.Set(bundleName, nullptr);
    return nullptr;
}

// Null covers both a name that was never listed and a bundle that has not arrived; unlike the
// scene getters, this lookup starts no request.
GamesServiceHelper::Bundle GamesServiceHelper::GetStaticBundleByName(const std::string& name) const
{
    const Bundle* entry = _staticBundles.Find(name);
    return entry ? *entry : nullptr;
}

GamesServiceHelper::Bundle GamesServiceHelper::GetBundleByName(const std::string& name) const
{
    const Bundle* entry = _namesToBundlesDict.Find(name);
    return entry ? *entry : nullptr;
}

// Stays null unless a static bundle called "test" has been delivered.
GamesServiceHelper::Bundle GamesServiceHelper::GetStaticBundle() const { return GetStaticBundleByName("test"); }

void GamesServiceHelper::LoadBundleForScene(const std::string& sceneName)
{
    if (const std::string* name =
            BundleNameFor(SceneToBundleNameDictionary, sceneName, "SceneToBundleNameDictionary"))
        Request(*name, false);
}

void GamesServiceHelper::LoadBundleByName(const std::string& name) { LoadBundleForScene(name); }

// The answer may come after this component is destroyed, so it holds a handle and the isStatic
// flag. A captured reference to the map itself would dangle; the map is picked only once the
// helper is known to be alive.
void GamesServiceHelper::Request(const std::string& bundleName, bool isStatic)
{
    engine::Handle<GamesServiceHelper> self(this);
    engine::ContentDelivery::Current().RequestBundle(bundleName, [self, isStatic](const engine::BundleDelivery& d) {
        if (GamesServiceHelper* helper = self.Get())
            OnBundleDelivered(d, isStatic ? helper->_staticBundles : helper->_namesToBundlesDict);
    });
}

void GamesServiceHelper::OnBundleDelivered(const engine::BundleDelivery& delivery, BundleMap& map)
{
    // Both conditions are needed, as the pointer is used right away. On failure the map is left
    // untouched, so an empty entry made for the request stays empty.
    if (delivery.status == engine::BundleDeliveryStatus::Loaded && delivery.bundle)
    {
        Log::Info("Retrieved bundle successfully: " + delivery.bundle->Name());
        map.Set(delivery.bundle->Name(), delivery.bundle);
        return;
    }
    Log::Error(Str("Failed to load asset bundle: ", engine::BundleDeliveryStatusName(delivery.status)));
}
