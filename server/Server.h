#pragma once
// Runs the service until SIGTERM or SIGINT: opens the store, reads the
// catalogue, serves HTTP (or HTTPS), and on the signal lets the requests in
// flight finish before the store closes.
#include "server/ServerOptions.h"

namespace velmora::server {

int RunServer(const ServerOptions& options);
// `velmora-server report`: event counts per day and name.
int RunReport(const ServerOptions& options);

}  // namespace velmora::server
