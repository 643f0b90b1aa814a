// The encoder options of an .m4r ringtone, one set for every program that writes the format.
#pragma once

// A bit rate, not "-aq": the native AAC encoder reads "-aq 60" as a quality far above a ringtone's (about 214 kb/s).
inline constexpr char kM4rEncoding[] = "-acodec aac -b:a 128k";
