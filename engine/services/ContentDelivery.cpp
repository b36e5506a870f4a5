/*
 * Turns a delivery status into fixed text and reaches the running engine's delivery through
 * PlatformServices.
 */
#include "engine/services/ContentDelivery.h"

#include "engine/services/LocalContentDelivery.h"
#include "engine/services/PlatformServices.h"

namespace engine
{

const char* BundleDeliveryStatusName(BundleDeliveryStatus status)
{
    switch (status)
    {
    case BundleDeliveryStatus::Loaded:
        return "Loaded";
    case BundleDeliveryStatus::Unavailable:
        return "Unavailable";
    case BundleDeliveryStatus::Failed:
        return "Failed";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Failed";
}

ContentDelivery& ContentDelivery::Current() { return PlatformServices::Get().Delivery(); }

} // namespace engine
