// Prints how fast the archive reader delivers a large deflated member, beside
// zlib inflating the same bytes on its own, and how long the whole-file read
// of the stored Unicode data takes beside mapping it in place (as at start-up). Not a test: it asserts
// nothing. Run it as `wine archive_benchmark.exe` from the build's bin/.
#include "foundation/data_file.h"
#include "foundation/unicode_data.h"
#include "foundation/zip_file.h"
#include "tests/support/memory_file.h"
#include "tests/support/zip_builder.h"

#define ZN_WITH_ZLIB
#include "foundation/linux_libraries.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int ROUNDS = 5;
constexpr uint32_t PIECE = 32768;

// The best of several rounds, in seconds.
double best_time(const std::function<void()>& run)
{
    double best = 1e9;
    for (int round = 0; round < ROUNDS; ++round) {
        auto start = std::chrono::steady_clock::now();
        run();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

double megabytes(size_t bytes)
{
    return double(bytes) / (1024 * 1024);
}

void print_rate(const char* what, size_t bytes, double seconds)
{
    std::printf("  %-44s %8.1f ms %8.1f MB/s\n", what, seconds * 1000, megabytes(bytes) / seconds);
}

// The member through zip_file and file_in_zip, read in pieces (or whole),
// up to and including the read that checks the CRC-32.
void read_member(zip_file& zip, std::vector<uint8_t>& out, uint32_t piece)
{
    reader_ptr member(zip.open("sample"));
    uint8_t* at = out.data();
    uint32_t got = 0;
    do {
        member->read(at, std::min<size_t>(piece, out.data() + out.size() - at + 1), &got);
        at += got;
    } while (got > 0);
    if (member->error() != FILE_OK || at != out.data() + out.size())
        std::printf("  the member did not read back (error %d)\n", member->error());
}

// zlib alone over the same deflated bytes, with or without the CRC-32.
void inflate_alone(const std::string& compressed, std::vector<uint8_t>& out, bool with_crc)
{
    z_stream z {};
    inflateInit2(&z, -15);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = uInt(compressed.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (with_crc)
        crc32(0, out.data(), uInt(out.size()));
}

}

int main()
{
    data_block sample = read_data_file(unicode_data_name());
    if (!sample) {
        std::printf("no %s to measure with\n", unicode_data_name());
        return 1;
    }
    std::printf("The Unicode data, %.1f MB, whole through the data-file opener:\n", megabytes(sample.size));
    print_rate("read_data_file (stored member)", sample.size, best_time([] { read_data_file(unicode_data_name()); }));
    if (!map_data_file(unicode_data_name()).view)
        std::printf("  the member does not map here\n");
    print_rate("map_data_file (as at start-up)", sample.size, best_time([] { map_data_file(unicode_data_name()); }));

    std::string data(reinterpret_cast<const char*>(sample.bytes.get()), sample.size);
    std::string compressed = zip_builder::deflate_raw(data);
    memory_file* file = new memory_file(zip_builder().add({ "sample", data, ZIP_DEFLATED }).build());
    zip_file zip(file);
    std::vector<uint8_t> out(data.size());
    std::printf("\nThe same bytes deflated (%.1f MB), inflated from memory:\n", megabytes(compressed.size()));

    double alone = best_time([&] { inflate_alone(compressed, out, false); });
    double alone_crc = best_time([&] { inflate_alone(compressed, out, true); });
    double pieces = best_time([&] { read_member(zip, out, PIECE); });
    double whole = best_time([&] { read_member(zip, out, uint32_t(out.size())); });
    print_rate("zlib alone, inflate", data.size(), alone);
    print_rate("zlib alone, inflate and CRC-32", data.size(), alone_crc);
    print_rate("file_in_zip, 32 KB reads", data.size(), pieces);
    print_rate("file_in_zip, one read", data.size(), whole);
    std::printf("\nfile_in_zip against zlib alone (1.00 = as fast):\n");
    std::printf("  32 KB reads: %.2f of inflate, %.2f of inflate and CRC-32\n", alone / pieces, alone_crc / pieces);
    std::printf("  one read:    %.2f of inflate, %.2f of inflate and CRC-32\n", alone / whole, alone_crc / whole);
    file->destroy(FILE_DESTROY_FREE);
    return 0;
}
