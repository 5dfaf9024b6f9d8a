// Raw receipt jobs: control bytes and GB18030 text sent unchanged to a receipt printer, which is either a
// CUPS queue taking the "raw" document format or a device path (a character device or an existing file).
#pragma once

#include <string>

namespace rt::qt {

// UTF-8 to GB18030; false when the text is not valid UTF-8.
bool toGb18030(const std::string& utf8, std::string* out);

// Bytes handed to a printer as they are: a device path (which must exist) or a CUPS queue in the "raw"
// format. A missing printer or a failed delivery is an error, never a silent loss.
class RawJob {
public:
    explicit RawJob(std::string target, std::string title = "raw") : target_(std::move(target)), title_(std::move(title)) {}
    // Whether the printer exists (no job is made).
    bool check();
    bool send(const std::string& bytes);
    const std::string& error() const { return error_; }

private:
    std::string target_, title_, error_;
};

class ReceiptJob {
public:
    // The control bytes every job starts with: ESC "2" (default line spacing), then ESC "C" 22 (page
    // length of 22 lines). Each is its own send.
    static constexpr char kLineSpacing[] = {0x1B, 0x32};
    static constexpr char kPageLength[] = {0x1B, 0x43, 0x16};

    // target: a path starting with "/" is a device written directly (it must already exist: a missing
    // device is an error, never a new file); anything else names a CUPS queue.
    explicit ReceiptJob(std::string target, std::string title = "receipt");
    ~ReceiptJob();
    ReceiptJob(const ReceiptJob&) = delete;
    ReceiptJob& operator=(const ReceiptJob&) = delete;

    // Checks the printer exists and sends the control bytes. false with error() when it does not.
    bool open();
    // Bytes passed through untouched.
    bool sendRaw(const std::string& bytes);
    // Text in UTF-8, converted to GB18030.
    bool sendText(const std::string& utf8);
    // Hands the job to the printer; false with error() when it could not be delivered.
    bool close();

    const std::string& error() const { return error_; }

private:
    bool fail(std::string msg);

    std::string target_;
    std::string title_;
    std::string data_;
    std::string error_;
    bool open_ = false;
};

// The whole job in one call: open, the text, close. Returns "" on success, else the error message.
std::string printReceipt(const std::string& target, const std::string& utf8Text);

}  // namespace rt::qt
