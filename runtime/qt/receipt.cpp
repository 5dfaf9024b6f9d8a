#include "runtime/qt/receipt.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt::qt {

bool toGb18030(const std::string& utf8, std::string* out) {
    out->clear();
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string in = utf8;
    char* inp = in.data();
    size_t inLeft = in.size();
    std::string buf(in.size() * 2 + 16, '\0');
    bool ok = true;
    while (inLeft > 0) {
        char* outp = buf.data();
        size_t outLeft = buf.size();
        size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
        out->append(buf.data(), buf.size() - outLeft);
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    if (!ok) out->clear();
    return ok;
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
    if (target_.empty()) return fail("没有设置小票打印机");
    if (target_[0] == '/') {
        struct stat st {};
        if (::stat(target_.c_str(), &st) != 0) return fail("找不到小票打印机: " + target_);
        if (S_ISDIR(st.st_mode)) return fail("小票打印机不是设备: " + target_);
    } else {
        cups_dest_t* dests = nullptr;
        int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        cups_dest_t* d = cupsGetDest(target_.c_str(), nullptr, n, dests);
        const bool found = d != nullptr;
        cupsFreeDests(n, dests);
        if (!found) return fail("找不到小票打印机: " + target_);
    }
    open_ = true;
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
    std::string gb;
    if (!toGb18030(utf8, &gb)) return fail("小票文字编码无效");
    data_ += gb;
    return true;
}

bool ReceiptJob::close() {
    if (!open_) return fail("小票打印任务没有打开");
    open_ = false;
    if (target_[0] == '/') {
        // Appending keeps earlier jobs on a file standing in for a printer; devices ignore it.
        int fd = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0) return fail("无法打开小票打印机 " + target_ + ": " + std::strerror(errno));
        size_t done = 0;
        while (done < data_.size()) {
            ssize_t w = ::write(fd, data_.data() + done, data_.size() - done);
            if (w < 0) {
                if (errno == EINTR) continue;
                std::string msg = "写小票打印机失败: " + std::string(std::strerror(errno));
                ::close(fd);
                return fail(msg);
            }
            done += static_cast<size_t>(w);
        }
        if (::close(fd) != 0) return fail("写小票打印机失败: " + std::string(std::strerror(errno)));
        return true;
    }
    int job = cupsCreateJob(CUPS_HTTP_DEFAULT, target_.c_str(), title_.c_str(), 0, nullptr);
    if (job <= 0) return fail("小票打印失败: " + std::string(cupsLastErrorString()));
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, target_.c_str(), job, title_.c_str(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, target_.c_str(), job, 0);
        return fail("小票打印失败: " + std::string(cupsLastErrorString()));
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, data_.data(), data_.size()) != HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(CUPS_HTTP_DEFAULT, target_.c_str());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, target_.c_str(), job, 0);
        return fail("小票打印失败: " + std::string(cupsLastErrorString()));
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, target_.c_str()) != IPP_STATUS_OK)
        return fail("小票打印失败: " + std::string(cupsLastErrorString()));
    return true;
}

std::string printReceipt(const std::string& target, const std::string& utf8Text) {
    ReceiptJob job(target);
    if (!job.open() || !job.sendText(utf8Text) || !job.close()) return job.error();
    return {};
}

}  // namespace rt::qt
