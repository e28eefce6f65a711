#include "server/StoreFactory.h"

#include "server/SqliteStore.h"

namespace velmora::server {

std::unique_ptr<Store> OpenStore(const ServerOptions& options) {
    if (!options.redis.empty()) throw StoreError("this build has no Redis store");
    return std::make_unique<SqliteStore>(options.dataDir + "/velmora-service.sqlite", options.threads);
}

}  // namespace velmora::server
