// What one Poll of the HTTP client costs while a body arrives: a plain 1 MiB body (the reference),
// a gzip body of 64 MiB of zeros that the default 16 MiB cap stops, and, for comparison, inflating
// the whole 16 MiB in one go (what a frame paid when curl decoded everything at once).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/CurlTransport.h"
#include "engine/net/HttpClient.h"

namespace {

std::string GzipOfZeros(size_t size) {
  z_stream zs{};
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  const std::string zeros(1 << 20, '\0');
  std::string out;
  char buffer[65536];
  for (size_t left = size;;) {
    const size_t piece = std::min(left, zeros.size());
    left -= piece;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    zs.avail_in = static_cast<uInt>(piece);
    int rc = Z_OK;
    do {
      zs.next_out = reinterpret_cast<Bytef*>(buffer);
      zs.avail_out = sizeof buffer;
      rc = deflate(&zs, left == 0 ? Z_FINISH : Z_NO_FLUSH);
      out.append(buffer, sizeof buffer - zs.avail_out);
    } while (zs.avail_out == 0);
    if (rc == Z_STREAM_END) break;
  }
  deflateEnd(&zs);
  return out;
}

// A local server for the whole program, started on first use.
struct Server {
  httplib::Server http;
  std::thread thread;
  int port = 0;
  std::string bomb = GzipOfZeros(size_t{64} << 20);
  Server() {
    http.Get("/plain", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(size_t{1} << 20, 'p'), "application/octet-stream");
    });
    http.Get("/bomb.gz", [this](const httplib::Request&, httplib::Response& res) {
      res.set_header("Content-Encoding", "gzip");
      res.set_content(bomb, "application/octet-stream");
    });
    port = http.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Server() {
    http.stop();
    thread.join();
  }
  std::string url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
};

Server& TheServer() {
  static Server server;
  return server;
}

// Polls one download to its end; reports the slowest single Poll in milliseconds.
void PollDownload(benchmark::State& state, const char* path) {
  engine::HttpClient client(std::make_unique<engine::CurlTransport>());
  const std::string url = TheServer().url(path);
  double worst = 0;
  size_t polls = 0;
  for (auto _ : state) {
    auto response = client.Get(url, 30);
    while (!response->isDone()) {
      const auto start = std::chrono::steady_clock::now();
      client.Poll();
      const auto end = std::chrono::steady_clock::now();
      worst = std::max(worst, std::chrono::duration<double, std::milli>(end - start).count());
      ++polls;
    }
    benchmark::DoNotOptimize(response->text().size());
  }
  state.counters["worst_poll_ms"] = worst;
  state.counters["polls_per_download"] = static_cast<double>(polls) / state.iterations();
}

void BM_PollPlainMiB(benchmark::State& state) { PollDownload(state, "/plain"); }
BENCHMARK(BM_PollPlainMiB)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PollGzipBombToTheCap(benchmark::State& state) { PollDownload(state, "/bomb.gz"); }
BENCHMARK(BM_PollGzipBombToTheCap)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_InflateTheCapAtOnce(benchmark::State& state) {
  const std::string& bomb = TheServer().bomb;
  std::string out;
  for (auto _ : state) {
    z_stream zs{};
    inflateInit2(&zs, 15 + 16);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bomb.data()));
    zs.avail_in = static_cast<uInt>(bomb.size());
    out.clear();
    char buffer[65536];
    while (out.size() < (size_t{16} << 20)) {
      zs.next_out = reinterpret_cast<Bytef*>(buffer);
      zs.avail_out = sizeof buffer;
      if (inflate(&zs, Z_NO_FLUSH) != Z_OK) break;
      out.append(buffer, sizeof buffer - zs.avail_out);
    }
    inflateEnd(&zs);
    benchmark::DoNotOptimize(out.size());
  }
}
BENCHMARK(BM_InflateTheCapAtOnce)->Unit(benchmark::kMillisecond);

}  // namespace
