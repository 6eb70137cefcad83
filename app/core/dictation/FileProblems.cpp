// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/dictation/FileProblems.h"

#include <cerrno>

#include "platform/components/textfile/TextDocumentLimits.h"

namespace loopora {

// Codes of the generic or system category are matched by errno number; on POSIX a system-category
// value is an errno number too, so both compare against the same constants. Two numbers share a
// phrase where the learner's remedy is the same, such as ENOSPC and EDQUOT, which both say the
// disk is full.
std::string reasonText(std::error_code error) {
  if (error.category() == std::generic_category() || error.category() == std::system_category()) {
    switch (error.value()) {
      case EACCES:
      case EPERM: return "没有访问权限";
      case EROFS: return "磁盘或文件夹是只读的";
      case ENOSPC:
      case EDQUOT: return "磁盘空间不足";
      case EFBIG: return "文件太大，超过了系统允许的大小";
      case ENOENT: return "文件或文件夹不存在";
      case ENOTDIR: return "路径中的文件夹不存在";
      case EISDIR: return "这是一个文件夹，不是文件";
      case ENAMETOOLONG: return "文件名太长";
      case EEXIST: return "已有同名的文件";
      case EIO: return "读写磁盘时出错";
      default: break;
    }
  }
  // The system's own words are English; its number is enough to look the problem up.
  return "系统错误（代码 " + std::to_string(error.value()) + "）";
}

// The message is a headline, the path on its own line, the reason, then after a blank line what
// became of the text.
std::string saveFailedText(const std::string& path, std::error_code error) {
  return "听写文件保存失败：\n" + path + "\n原因：" + reasonText(error) + "\n\n文本仍在听写区中，尚未保存。";
}

std::string loadFailedText(const std::string& path, std::error_code error) {
  // Comparing with an errc goes through the category's equivalence, so an EFBIG from the system
  // also takes this branch and shows the document limits, not reasonText's EFBIG wording. The byte
  // limit is shifted right by 20 to give whole megabytes, rounded down: a limit of 10485760 bytes
  // shows as 10.
  const std::string reason = error == std::errc::file_too_large
                                 ? "文件太大（超过 " + std::to_string(text_limits::kLargestTextDocumentBytes >> 20) +
                                       " MB、" + std::to_string(text_limits::kMostTextDocumentParagraphs) +
                                       " 段，或一段中有超过 " + std::to_string(text_limits::kMostFormatRunsInAParagraph) +
                                       " 处格式变化）"
                                 : reasonText(error);
  return "无法载入听写文件：\n" + path + "\n原因：" + reason + "\n\n听写区已清空，保存时不会覆盖这个文件。";
}

std::string loadingText(const std::string& path) { return "正在载入听写文件：\n" + path; }

// `count` is shown as given; the message says both what the learner sees now and what saving will
// do to those bytes.
std::string replacedBytesText(const std::string& path, size_t count) {
  return "听写文件中有 " + std::to_string(count) + " 个字节无法识别为文字，已显示为 \uFFFD：\n" + path +
         "\n\n不修改文本时，保存不会改写这个文件；修改后保存，这些字节将以 \uFFFD 保存。";
}

std::string unknownFormatText(const std::string& path) {
  return "无法保存为这种文件：\n" + path + "\n请使用扩展名 .txt（文本文件）或 .rtf（RichText文件）。";
}

// `encoding` is shown as passed in, next to the path.
std::string encodingChangedText(const std::string& path, const std::string& encoding) {
  return "听写文件原来是 " + encoding + " 编码，但其中有这种编码无法保存的字符：\n" + path +
         "\n\n文件已改用 UTF-8 编码保存，没有丢失任何文字。";
}

}  // namespace loopora
