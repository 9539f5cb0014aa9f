/*
 * Fills libjpeg's error manager with handlers that end the running step by longjmp, for errors and
 * for warnings other than the two let through.
 */
#include "JpegErrors.h"

#include <jerror.h>

namespace {

[[noreturn]] void ErrorExit(j_common_ptr info)
{
    (*info->err->format_message)(info, JpegErrorsOf(info).Message);
    FailJpegStep(info);
}

void EmitMessage(j_common_ptr info, int level)
{
    // Level -1 is a warning; the higher levels are trace messages.
    if (level >= 0)
        return;
    const int code = info->err->msg_code;
    if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM)
        return;
    // The warning's code and parameters are already in err, so ErrorExit can format it like an
    // error.
    ErrorExit(info);
}

void OutputMessage(j_common_ptr)
{
}

} // namespace

jpeg_error_mgr* UseJpegErrors(TJpegErrors& errors)
{
    // Must come first: it sets every handler, including those replaced below.
    jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = ErrorExit;
    errors.Manager.emit_message = EmitMessage;
    errors.Manager.output_message = OutputMessage;
    errors.Message[0] = '\0';
    return &errors.Manager;
}

TJpegErrors& JpegErrorsOf(j_common_ptr info)
{
    return *reinterpret_cast<TJpegErrors*>(info->err);
}

void FailJpegStep(j_common_ptr info)
{
    std::longjmp(JpegErrorsOf(info).Jump, 1);
}
