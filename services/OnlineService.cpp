/*
 * Creates the HTTP client before the service client, which is constructed on it.
 */
#include "services/OnlineService.h"

#include "app/frame/LaunchOptions.h"

void OnlineService::Init() {
    http = std::make_unique<engine::HttpClient>();
    client = std::make_unique<engine::ServiceClient>(*http, LaunchOptions::Get().serviceUrl);
    initialized = true;
}
