/*
 * Serves in-memory PNG icons over TLS and builds one-colour PNGs to serve. SetIcon fills a
 * name-to-bytes map that the route handler reads on the server's threads, so the map and the
 * request count share one mutex. SolidPng uses none of that state and assembles its chunks through
 * Chunk and Put32.
 */
#include "tools/testserver/PayIconServer.h"

#include <zlib.h>

#include <vector>

namespace testserver {

namespace {

void Put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The length counts the data alone, while the CRC covers type and data: 13 bytes of IHDR data give
// length 13 and a CRC over 17 bytes.
void Chunk(std::string& out, const char* type, const std::string& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  Put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                         static_cast<uInt>(body.size()))));
}

}  // namespace

PayIconServer::PayIconServer() {
  server_.Get(R"(/icons/(\w+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    // Counted before the lookup, so requests answered with 404 are included.
    ++requests_;
    const auto it = icons_.find(req.matches[1]);
    if (it == icons_.end()) {
      res.status = 404;
      return;
    }
    res.set_content(it->second, "image/png");
  });
}

std::string PayIconServer::host() const { return "127.0.0.1:" + std::to_string(server_.port()); }

void PayIconServer::SetIcon(const std::string& name, std::string png) {
  std::lock_guard lock(mutex_);
  icons_[name] = std::move(png);
}

int PayIconServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::string PayIconServer::SolidPng(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      raw.push_back(static_cast<char>(r));
      raw.push_back(static_cast<char>(g));
      raw.push_back(static_cast<char>(b));
    }
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<Bytef> packed(size);
  // On entry size is the buffer's capacity, on return the packed length, so IDAT takes size and
  // not packed.size().
  compress(packed.data(), &size, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  Put32(header, static_cast<uint32_t>(width));
  Put32(header, static_cast<uint32_t>(height));
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), size));
  Chunk(png, "IEND", "");
  return png;
}

}  // namespace testserver
