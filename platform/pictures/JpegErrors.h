#pragma once

// How every libjpeg error is caught, by the decoder here and by the writers of
// the tools and tests alike.
//
// libjpeg reports an error by calling error_exit, whose default ends the
// process. Ours formats libjpeg's message into TJpegErrors::Message and
// longjmps back to the step that called into libjpeg. Each step is a small
// function that calls setjmp itself and whose frame holds only trivially
// destructible values, so the jump skips no destructor: the step returns
// false, and its caller destroys libjpeg's object and reports the message in
// its own way. An exception thrown instead would cross libjpeg's C frames.
// libjpeg only warns about corrupt data (it pads a cut-off scan with grey and
// goes on); those warnings are errors too. Only the warnings about a header's
// metadata, which leave the pixels intact, are let through.
//
//   bool ReadHeader(TDecoder& decoder)
//   {
//       if (setjmp(decoder.Errors.Jump))
//           return false;
//       jpeg_read_header(&decoder.Info, TRUE);
//       return true;
//   }

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

struct TJpegErrors {
    // The first member, so that libjpeg's `err` pointer is the whole's address.
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

// Sets `errors` up and returns what goes into the `err` field of libjpeg's
// object, before the object is created.
jpeg_error_mgr* UseJpegErrors(TJpegErrors& errors);

// The errors of a libjpeg object whose `err` came from UseJpegErrors.
TJpegErrors& JpegErrorsOf(j_common_ptr info);

// Ends the current step as a libjpeg error does, with the message already
// written into the object's TJpegErrors::Message (a check of our own).
[[noreturn]] void FailJpegStep(j_common_ptr info);
