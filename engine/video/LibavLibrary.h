#pragma once
// Debian's video decoding libraries (libavformat, libavcodec, libswscale, libswresample, libavutil),
// opened on the first video a window plays instead of linked into the program: they bring some
// ninety further libraries that every start of the program would otherwise map and relocate, which
// doubled its start-up time and added a third to its memory, for the few scenes that show a movie.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <string>
#include <vector>

namespace engine
{

// The functions the video output calls, by their libraries' names.
#define ENGINE_LIBAV_FUNCTIONS(X)                                                                            \
    X(av_strerror)                                                                                           \
    X(av_frame_alloc)                                                                                        \
    X(av_frame_free)                                                                                         \
    X(av_frame_unref)                                                                                        \
    X(av_packet_alloc)                                                                                       \
    X(av_packet_free)                                                                                        \
    X(av_packet_unref)                                                                                       \
    X(avcodec_alloc_context3)                                                                                \
    X(avcodec_free_context)                                                                                  \
    X(avcodec_parameters_to_context)                                                                         \
    X(avcodec_open2)                                                                                         \
    X(avcodec_send_packet)                                                                                   \
    X(avcodec_receive_frame)                                                                                 \
    X(avcodec_flush_buffers)                                                                                 \
    X(avformat_open_input)                                                                                   \
    X(avformat_find_stream_info)                                                                             \
    X(avformat_close_input)                                                                                  \
    X(av_find_best_stream)                                                                                   \
    X(av_read_frame)                                                                                         \
    X(av_seek_frame)                                                                                         \
    X(av_guess_frame_rate)                                                                                   \
    X(swr_alloc_set_opts2)                                                                                   \
    X(swr_init)                                                                                              \
    X(swr_get_out_samples)                                                                                   \
    X(swr_convert)                                                                                           \
    X(swr_free)                                                                                              \
    X(sws_getCachedContext)                                                                                  \
    X(sws_scale)                                                                                             \
    X(sws_freeContext)

class LibavLibrary
{
public:
    // The libraries of the versions the program was built against, opened once for the process;
    // null when one of them or one of its functions is missing, with the reason in `why`.
    static const LibavLibrary* Get(std::string& why);
    // Opens the named libraries (their file names, dependencies first) and looks the functions up
    // in them; null on failure, with the reason.
    static const LibavLibrary* Open(const std::vector<std::string>& files, std::string& why);

#define ENGINE_LIBAV_POINTER(name) decltype(&::name) name = nullptr;
    ENGINE_LIBAV_FUNCTIONS(ENGINE_LIBAV_POINTER)
#undef ENGINE_LIBAV_POINTER

private:
    LibavLibrary() = default;
};

} // namespace engine
