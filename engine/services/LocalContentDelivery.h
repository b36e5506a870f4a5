#pragma once
// The content delivery of this build: bundles come from the content folder, "bundles/<name>.json"
// (ContentBundle.h gives the layout). Names are designer data but still become file names, so
// only names of letters, digits, '-', '_' and '.' that do not begin with '.' are looked up; any
// other name is Unavailable. Each request reads the file afresh and answers at the start of the
// next frame.

#include <string>
#include <string_view>

#include "engine/services/ContentDelivery.h"

namespace engine
{

class PlatformServices;

class LocalContentDelivery final : public ContentDelivery
{
public:
    explicit LocalContentDelivery(PlatformServices& services) : _services(services) {}

    static LocalContentDelivery& Get();

    bool CacheCompression() const { return _cacheCompression; }
    int Requests() const { return _requests; }
    static bool IsValidBundleName(std::string_view name);

    void SetCacheCompression(bool on) override { _cacheCompression = on; }
    void RequestBundle(const std::string& name, Done done) override;

private:
    BundleDelivery Deliver(const std::string& name) const;

    PlatformServices& _services;
    bool _cacheCompression = false;
    int _requests = 0;
};

} // namespace engine
