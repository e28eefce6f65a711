#pragma once
// One hiredis connection. A connection that failed is marked broken and is
// not used again; the store opens a fresh one for the next call, which is
// how the server rides out a restart of Redis.
#include <hiredis/hiredis.h>

#include <memory>
#include <string>
#include <vector>

namespace velmora::server {

struct ReplyDeleter {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using RedisReply = std::unique_ptr<redisReply, ReplyDeleter>;

// A Lua script, sent by its SHA-1 so that Redis runs the copy it keeps
// instead of reading the whole text with every call.
struct RedisScript {
    explicit RedisScript(const char* body);
    const char* body;
    std::string sha;
};

class RedisConnection {
public:
    RedisConnection(const std::string& host, int port);  // throws StoreError
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // Throws StoreError on a broken connection or an error reply.
    RedisReply Command(const std::vector<std::string>& args);
    // Sends every command before reading the first answer.
    std::vector<RedisReply> Pipeline(const std::vector<std::vector<std::string>>& commands);
    // EVALSHA, and EVAL once when Redis does not hold the script (the first
    // call, or a call after Redis restarted). keysAndArgs: the key count,
    // the keys, then the arguments.
    RedisReply Run(const RedisScript& script, const std::vector<std::string>& keysAndArgs);
    bool Broken() const { return broken; }

private:
    RedisReply Checked(redisReply* reply);

    redisContext* context = nullptr;
    bool broken = false;
};

std::string ReplyText(const redisReply* reply);  // "" for nil
bool ReplyIsNil(const redisReply* reply);

}  // namespace velmora::server
