/*
 * Turns UTF-8 text into GB18030 bytes and delivers them, with printer commands, to a receipt
 * printer. ReceiptJob collects everything in memory between open() and close(). Only close() hands
 * the bytes to a RawJob, which writes them to a device path when the target starts with "/" and
 * otherwise passes them to the named print queue. A job that fails or is dropped before close()
 * therefore prints nothing.
 */
#include "runtime/qt/receipt.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/qt/print_support.h"
#include "runtime/sys/files.h"
#include "runtime/sys/text.h"

namespace rt::qt {

// On failure the output is left empty, so a caller can't pick up half-converted text. Empty input
// succeeds with empty output.
bool toGb18030(const std::string& utf8, std::string* out) {
    out->clear();
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string in = utf8;
    char* inp = in.data();
    size_t inLeft = in.size();
    // A two-byte UTF-8 character can become four bytes in GB18030, hence the doubling; the extra
    // 16 keeps room for very short input.
    std::string buf(in.size() * 2 + 16, '\0');
    bool ok = true;
    while (inLeft > 0) {
        char* outp = buf.data();
        size_t outLeft = buf.size();
        size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
        out->append(buf.data(), buf.size() - outLeft);
        // E2BIG only means the buffer is full: the bytes so far are already appended, and the next
        // round goes on from inp.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    if (!ok) out->clear();
    return ok;
}

bool RawJob::check() {
    error_.clear();
    if (target_.empty()) {
        error_ = "没有设置小票打印机";
        return false;
    }
    if (target_[0] == '/') {
        struct stat st {};
        if (::stat(target_.c_str(), &st) != 0) error_ = "找不到小票打印机: " + target_;
        else if (S_ISDIR(st.st_mode)) error_ = "小票打印机不是设备: " + target_;
        return error_.empty();
    }
    PrintSupport* support = printSupport();
    if (!support) {
        error_ = printLibraryError().toStdString();
        return false;
    }
    const bool found = support->printerExists(QString::fromStdString(target_));
    if (!found) error_ = "找不到小票打印机: " + target_;
    return found;
}

// Checks the target again, since it may have gone since the job was opened.
bool RawJob::send(const std::string& data) {
    if (!check()) return false;
    if (target_[0] == '/') {
        // Appending keeps earlier jobs on a file standing in for a printer; devices ignore it.
        int fd = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0) {
            error_ = "无法打开小票打印机 " + target_ + "：" + rt::systemErrorWords(errno);
            return false;
        }
        size_t done = 0;
        // One write may take only part of the data, so done advances by what was accepted and the
        // rest follows.
        while (done < data.size()) {
            ssize_t w = ::write(fd, data.data() + done, data.size() - done);
            if (w < 0) {
                if (errno == EINTR) continue;
                // The words are made before the close, which could change errno.
                error_ = "写小票打印机失败：" + rt::systemErrorWords(errno);
                ::close(fd);
                return false;
            }
            done += static_cast<size_t>(w);
        }
        if (::close(fd) != 0) {
            error_ = "写小票打印机失败：" + rt::systemErrorWords(errno);
            return false;
        }
        return true;
    }
    // check() found the queue, so the print library is loaded.
    error_ = printSupport()->sendRaw(target_, title_, data);
    return error_.empty();
}

ReceiptJob::ReceiptJob(std::string target, std::string title) : target_(std::move(target)), title_(std::move(title)) {}
ReceiptJob::~ReceiptJob() = default;

bool ReceiptJob::fail(std::string msg) {
    error_ = std::move(msg);
    return false;
}

bool ReceiptJob::open() {
    error_.clear();
    data_.clear();
    open_ = false;
    RawJob probe(target_, title_);
    if (!probe.check()) return fail(probe.error());
    open_ = true;
    // The explicit length keeps a zero byte inside a command from ending it early.
    return sendRaw(std::string(kLineSpacing, sizeof kLineSpacing)) &&
           sendRaw(std::string(kPageLength, sizeof kPageLength));
}

bool ReceiptJob::sendRaw(const std::string& bytes) {
    if (!open_) return fail("小票打印任务没有打开");
    data_ += bytes;
    return true;
}

bool ReceiptJob::sendText(const std::string& utf8) {
    if (!open_) return fail("小票打印任务没有打开");
    // The text's lines stay lines; no other control character of it reaches the printer as a command.
    std::string printable;
    for (std::size_t start = 0;;) {
        const std::size_t end = utf8.find('\n', start);
        std::string_view line = std::string_view(utf8).substr(start, end == std::string::npos ? end : end - start);
        // The "\r" of a "\r\n" is taken off before the filter and put back after it: "A\r\nB"
        // gives "A", "\r\n", "B".
        const bool cr = end != std::string::npos && !line.empty() && line.back() == '\r';
        if (cr) line.remove_suffix(1);
        printable += rt::printableText(line);
        if (end == std::string::npos) break;
        printable += cr ? "\r\n" : "\n";
        start = end + 1;
    }
    std::string gb;
    // Nothing has been added to data_ yet, so a failed conversion leaves the collected bytes as
    // they were.
    if (!toGb18030(printable, &gb)) return fail("小票文字编码无效");
    data_ += gb;
    return true;
}

bool ReceiptJob::close() {
    if (!open_) return fail("小票打印任务没有打开");
    // Closed even if sending fails; another try has to start from open(), which empties data_.
    open_ = false;
    RawJob job(target_, title_);
    if (!job.send(data_)) return fail(job.error());
    return true;
}

// Returns an empty string on success, otherwise the error of the first step that failed.
std::string printReceipt(const std::string& target, const std::string& utf8Text) {
    ReceiptJob job(target);
    if (!job.open() || !job.sendText(utf8Text) || !job.close()) return job.error();
    return {};
}

}  // namespace rt::qt
