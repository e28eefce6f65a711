/*
 * Chooses the storage backend once from the parsed options: a non-empty redis setting wins, and
 * dataDir then goes unused here.
 */
#include "server/StoreFactory.h"

#include "server/RedisStore.h"
#include "server/SqliteStore.h"

namespace velmora::server {

std::unique_ptr<Store> OpenStore(const ServerOptions& options) {
    if (!options.redis.empty()) return std::make_unique<RedisStore>(options.redis, options.threads);
    return std::make_unique<SqliteStore>(options.dataDir + "/velmora-service.sqlite", options.threads);
}

}  // namespace velmora::server
