// Fixed settings of the update checker: the query credentials, the transfer time-outs and the names of
// the files it keeps beside itself. Everything a deployment may have to change lives here.
#pragma once

namespace Revisko {

// Basic-authentication credentials of the version query. The password is the deployment's own
// six-character constant (five lower-case letters and a digit); see updatecheck/README.md.
inline constexpr char16_t kQueryUser[] = u"toven";
inline constexpr char16_t kQueryPassword[] = u"tvupd7";

// Transfer time-outs of the version query in milliseconds: a dead or silent server must not keep the
// program waiting for ever.
inline constexpr long kConnectTimeoutMs = 10000;
inline constexpr long kTotalTimeoutMs = 30000;

// Files in the program's folder.
inline constexpr char16_t kVersionFileName[] = u"current_version.txt";
inline constexpr char16_t kAnswerFileName[] = u"tmp.txt";
inline constexpr char16_t kIniFileName[] = u"Revisko.ini";
inline constexpr char16_t kMarkerFileName[] = u"TOVEN_USER";

// The user id sent instead of the command line's one when the marker file exists.
inline constexpr char16_t kMarkerUserId[] = u"TOVEN_USER";

// The settings key of the version the user asked not to be told about again.
inline constexpr char kIgnoreVersionKey[] = "property.notify_ignore_version";

// The server's update type of a mandatory update.
inline constexpr char16_t kUpdateTypeNecessary[] = u"necessary";

} // namespace Revisko
