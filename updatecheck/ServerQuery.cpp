// The version query over libcurl's easy interface.
#include "updatecheck/ServerQuery.h"

#include "updatecheck/FileReader.h"
#include "updatecheck/JsonFields.h"
#include "updatecheck/ReviskoConfig.h"
#include "updatecheck/VersionFiles.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>

namespace {

TransferTimeouts& CurrentTimeouts()
{
    static TransferTimeouts timeouts{Revisko::kConnectTimeoutMs, Revisko::kTotalTimeoutMs};
    return timeouts;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};

// The user id as it goes into the query: its Shift-JIS bytes (what the server has always been sent),
// every byte but the unreserved characters percent-encoded.
std::string EncodeUserId(CURL* handle, const CStringW& userId)
{
    std::string bytes = userId.ToCp932();
    char* escaped = curl_easy_escape(handle, bytes.data(), (int)bytes.size());
    if (!escaped)
        return std::string();
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

// Runs the transfer into the answer file; true when the whole answer arrived.
bool Transfer(const std::string& answerPath, const CStringW& url, const CStringW& user,
              const CStringW& password, const CStringW& userId)
{
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    std::unique_ptr<FILE, FileCloser> answer(fopen(answerPath.c_str(), "w"));
    if (!handle || !answer)
        return false;

    const std::string query = url.ToCp932() + "&sky=" + EncodeUserId(handle.get(), userId);
    const std::string credentials = (user + u":" + password).ToCp932();
    const TransferTimeouts timeouts = CurrentTimeouts();
    curl_easy_setopt(handle.get(), CURLOPT_URL, query.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_USERPWD, credentials.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, answer.get());
    curl_easy_setopt(handle.get(), CURLOPT_CONNECTTIMEOUT_MS, timeouts.connectMs);
    curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT_MS, timeouts.totalMs);
    // Time-outs by signal do not mix with a program's own threads.
    curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
    CURLcode result = curl_easy_perform(handle.get());
    return result == CURLE_OK;
}

} // namespace

TransferTimeouts GetTransferTimeouts()
{
    return CurrentTimeouts();
}

void SetTransferTimeouts(const TransferTimeouts& timeouts)
{
    CurrentTimeouts() = timeouts;
}

bool QueryServer(UpdateInfo& server, const CStringW& url, const CStringW& user, const CStringW& password,
                 const CStringW& userId)
{
    const CStringW answerPath = GetExeDir() + u"/" + Revisko::kAnswerFileName;
    // A failed transfer leaves nothing worth reading (at most part of an answer, or an earlier run's
    // file): it counts as an empty answer.
    if (!Transfer(answerPath.ToUtf8(), url, user, password, userId))
        return true;

    KLib::FileReader file;
    if (!file.Open(answerPath))
        return false;
    JsonReader reader(&file);
    reader.NextToken();
    ReadJsonFields(reader, {{u"msg", &server.msg}, {u"ver", &server.ver}, {u"url", &server.url},
                            {u"update_type", &server.updateType}});
    return true;
}
