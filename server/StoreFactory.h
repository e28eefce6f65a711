#pragma once
#include <memory>

#include "server/ServerOptions.h"
#include "server/Store.h"

namespace velmora::server {

// Redis when --redis is given, else the SQLite file in --data-dir.
std::unique_ptr<Store> OpenStore(const ServerOptions& options);

}  // namespace velmora::server
