/*
 * Saves small values, a block, a string and an object through a file stream, checks the length on
 * disk once the stream is closed, and loads them back in the same order. A second test puts a
 * write call that takes only half in place of the system's, to see when a full disk shows. Both
 * use a fixture that captures reports and restores the write call.
 */
#include "foundation/FXFileStream.h"
#include "foundation/FXWString.h"
#include "foundation/fxreport.h"
#include "tests/support/captured_reports.h"
#include "foundation/win32_dirspace.h"
#include "foundation/win32_file.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The file stream's tests run with the reports captured, and put the file
// layer's own write call back after a test that scripted it.
class FileStream : public CapturedReports {
protected:
    void TearDown() override
    {
        // Runs even when a fatal assertion ended the test early, so a scripted write can't reach
        // the next test.
        win32_file::set_write_function(nullptr);
        CapturedReports::TearDown();
    }
};

class FileItem : public FXObject {
    FX_DECLARE_CLASS(FileItem, FXObject);

public:
    void save(FXStream& stream) const override { stream << value; }
    void load(FXStream& stream) override { stream >> value; }

    uint32_t value { 0 };
};

FX_IMPLEMENT(FileItem)

}

TEST_F(FileStream, RoundTripsThroughTheFileLayer)
{
    // More than the stream's buffer, so that saves and loads go both through
    // it and past it.
    std::vector<uint8_t> block(20000);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = uint8_t(i * 7);
    FileItem item;
    item.value = 77;

    FXFileStream out;
    ASSERT_TRUE(out.open("stream.bin", STREAM_SAVING));
    out << uint32_t(0xC0FFEE);
    for (int i = 0; i < 3; ++i)
        out << uint8_t(i);
    out.save(block.data(), block.size());
    out << FXWString(u"end");
    out.saveObject(&item);
    uint64_t length = out.position();
    EXPECT_TRUE(out.close());
    {
        // Scoped so that the reader is closed before the stream opens the name again.
        reader_ptr file(root_dirspace()->open_read("stream.bin"));
        ASSERT_TRUE(file);
        EXPECT_EQ(sizer_of(file.get())->size(), length);
    }

    FXFileStream in;
    ASSERT_TRUE(in.open("stream.bin", STREAM_LOADING));
    uint32_t head = 0;
    uint8_t small[3] = {};
    std::vector<uint8_t> loaded(block.size());
    FXWString word;
    FileItem* object = nullptr;
    in >> head;
    in.load(small, 3).load(loaded.data(), loaded.size());
    in >> word;
    in.loadObject(object);
    ASSERT_EQ(in.status(), STREAM_OK);
    std::unique_ptr<FileItem> made(object);
    EXPECT_EQ(head, 0xC0FFEEu);
    EXPECT_EQ(small[2], 2);
    EXPECT_EQ(loaded, block);
    EXPECT_EQ(word, FXWString(u"end"));
    ASSERT_TRUE(object);
    EXPECT_EQ(object->value, 77u);
    EXPECT_EQ(in.position(), length);

    // The 4 bytes of head and 3 small ones put the block at offset 7; its first bytes, 0 and 7,
    // load in little-endian order as 0x0700.
    ASSERT_TRUE(in.position(7));
    uint16_t at_seven = 0;
    in >> at_seven;
    EXPECT_EQ(at_seven, uint16_t(block[0] | block[1] << 8));
    ASSERT_TRUE(in.position(length));
    uint8_t beyond = 0x5A;
    in >> beyond;
    EXPECT_EQ(in.status(), STREAM_END);
    EXPECT_EQ(beyond, 0x5A);
    EXPECT_FALSE(in.close());

    FXFileStream missing;
    EXPECT_FALSE(missing.open("no such stream.bin", STREAM_LOADING));
    EXPECT_EQ(missing.direction(), STREAM_CLOSED);
    EXPECT_TRUE(reports.empty());
}

TEST_F(FileStream, OnADiskThatTakesLessItIsFull)
{
    win32_file::set_write_function([](void*, const void*, uint32_t length, uint32_t* written) {
        *written = length / 2;
        return 1;
    });
    FXFileStream out;
    ASSERT_TRUE(out.open("short.bin", STREAM_SAVING));
    for (uint32_t i = 0; i < 100; ++i)
        out << i;
    // The 400 bytes so far still sit in the buffer; close writes them out, comes up short and is
    // the first to report it, so its result must be checked.
    EXPECT_EQ(out.status(), STREAM_OK);
    EXPECT_FALSE(out.close());
    EXPECT_EQ(out.status(), STREAM_FULL);
}
