#pragma once
// The platform's on-demand content delivery: hands out content bundles by name. A request answers
// through its callback on the main thread at the start of a later frame, never inside the call.
// Current() is the engine's delivery; this build ships the local one (LocalContentDelivery.h).

#include <functional>
#include <memory>
#include <string>

namespace engine
{

class ContentBundle;

enum class BundleDeliveryStatus
{
    Loaded,
    // No bundle of that name exists.
    Unavailable,
    // The bundle exists but could not be read.
    Failed,
};
// The delivery's name of a status ("Loaded", "Unavailable", "Failed").
const char* BundleDeliveryStatusName(BundleDeliveryStatus status);

struct BundleDelivery
{
    BundleDeliveryStatus status = BundleDeliveryStatus::Failed;
    // Set only when the status is Loaded.
    std::shared_ptr<ContentBundle> bundle;
};

class ContentDelivery
{
public:
    using Done = std::function<void(const BundleDelivery&)>;

    virtual ~ContentDelivery() = default;

    // The engine's delivery.
    static ContentDelivery& Current();

    // Whether downloaded bundles are kept compressed in the device's cache.
    virtual void SetCacheCompression(bool on) = 0;
    virtual void RequestBundle(const std::string& name, Done done) = 0;
};

} // namespace engine
