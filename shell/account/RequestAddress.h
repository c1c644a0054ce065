#pragma once

#include <string>
#include <string_view>

// The one transport rule of every request that may carry a password or the envelope: https
// only, or plain http to 127.0.0.1 when the test setting allows it (TLS is always verified by
// the engine's transport). Empty when the address may be used, else why not.
std::string CheckRequestAddress(std::string_view url, bool allowLoopbackHttp);
