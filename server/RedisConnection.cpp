/*
 * Wraps one blocking hiredis connection so that its failures reach the caller as StoreError.
 * Replies go through Checked, which takes ownership and tells two failures apart: no reply marks
 * the connection broken, while an error reply leaves it usable. Command, Pipeline and Run build on
 * that difference, and Run needs it to decide whether sending a script again can help.
 */
#include "server/RedisConnection.h"

#include <openssl/sha.h>

#include <cstring>

#include "server/Store.h"

namespace velmora::server {

namespace {
constexpr timeval kConnectTimeout{2, 0};
constexpr timeval kCommandTimeout{5, 0};
}  // namespace

RedisScript::RedisScript(const char* body) : body(body) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(body), std::strlen(body), digest);
    static const char* hex = "0123456789abcdef";
    // Two lower-case digits per byte, high half first: 0xA3 gives 10 and 3, so "a3". The 20 bytes
    // become the 40 digits EVALSHA takes.
    for (const unsigned char byte : digest) {
        sha += hex[byte >> 4];
        sha += hex[byte & 15];
    }
}

RedisConnection::RedisConnection(const std::string& host, int port) {
    context = redisConnectWithTimeout(host.c_str(), port, kConnectTimeout);
    // hiredis reports failure as a null context or as one with err set. The text is copied before
    // redisFree because errstr lives inside the context, and the context is freed here because a
    // constructor that throws gets no destructor call.
    if (!context || context->err) {
        const std::string message = context ? context->errstr : "out of memory";
        if (context) redisFree(context);
        context = nullptr;
        throw StoreError("redis: connect " + host + ":" + std::to_string(port) + ": " + message);
    }
    redisSetTimeout(context, kCommandTimeout);
}

RedisConnection::~RedisConnection() {
    if (context) redisFree(context);
}

RedisReply RedisConnection::Checked(redisReply* reply) {
    if (!reply) {
        // After a timeout the answer may still arrive and would be read as the answer to the next
        // command, so the connection cannot be used again.
        broken = true;
        throw StoreError(std::string("redis: ") + (context->err ? context->errstr : "no reply"));
    }
    // Owned before the type is looked at, so the throw below frees an error reply too.
    RedisReply owned(reply);
    if (owned->type == REDIS_REPLY_ERROR) throw StoreError("redis: " + std::string(owned->str, owned->len));
    return owned;
}

RedisReply RedisConnection::Command(const std::vector<std::string>& args) {
    std::vector<const char*> pointers;
    std::vector<size_t> lengths;
    for (const std::string& arg : args) {
        pointers.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    return Checked(static_cast<redisReply*>(
        redisCommandArgv(context, static_cast<int>(args.size()), pointers.data(), lengths.data())));
}

std::vector<RedisReply> RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    for (const std::vector<std::string>& args : commands) {
        std::vector<const char*> pointers;
        std::vector<size_t> lengths;
        for (const std::string& arg : args) {
            pointers.push_back(arg.data());
            lengths.push_back(arg.size());
        }
        // hiredis copies the command into its output buffer, so the two vectors may go after each
        // round. The first redisGetReply below sends what has gathered there.
        if (redisAppendCommandArgv(context, static_cast<int>(args.size()), pointers.data(), lengths.data()) !=
            REDIS_OK) {
            broken = true;
            throw StoreError("redis: cannot queue a command");
        }
    }
    std::vector<RedisReply> replies;
    std::string firstError;
    for (size_t i = 0; i < commands.size(); ++i) {
        void* reply = nullptr;
        if (redisGetReply(context, &reply) != REDIS_OK) Checked(nullptr);
        // Read every answer before throwing, so the connection stays in step.
        try {
            replies.push_back(Checked(static_cast<redisReply*>(reply)));
        } catch (const StoreError& error) {
            if (broken) throw;
            if (firstError.empty()) firstError = error.what();
            replies.emplace_back();
        }
    }
    // Only the first error is reported, and the commands around it have still run.
    if (!firstError.empty()) throw StoreError(firstError);
    return replies;
}

RedisReply RedisConnection::Run(const RedisScript& script, const std::vector<std::string>& keysAndArgs) {
    std::vector<std::string> command{"EVALSHA", script.sha};
    command.insert(command.end(), keysAndArgs.begin(), keysAndArgs.end());
    try {
        return Command(command);
    } catch (const StoreError& error) {
        // NOSCRIPT means that nothing ran, so sending the script again cannot apply it twice. On a
        // broken connection that is unknown.
        if (broken || std::strstr(error.what(), "NOSCRIPT") == nullptr) throw;
    }
    // EVAL takes the same arguments with the text in place of the digest, and Redis then keeps the
    // script for the next EVALSHA.
    command[0] = "EVAL";
    command[1] = script.body;
    return Command(command);
}

// Nil and an empty string both give ""; ReplyIsNil tells them apart.
std::string ReplyText(const redisReply* reply) {
    if (!reply || reply->type == REDIS_REPLY_NIL) return {};
    if (reply->type == REDIS_REPLY_INTEGER) return std::to_string(reply->integer);
    if (reply->str) return std::string(reply->str, reply->len);
    return {};
}

bool ReplyIsNil(const redisReply* reply) { return !reply || reply->type == REDIS_REPLY_NIL; }

}  // namespace velmora::server
