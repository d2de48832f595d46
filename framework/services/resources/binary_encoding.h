// The primitive values of the compiled data files and the settings file:
// 32-bit integers big-endian, floats little-endian, one-byte flags,
// variable-length unsigned integers (7-bit groups, low group first, bit 7 set
// while another byte follows), 8-bit strings and UTF-16 strings (units high
// byte first), each string after its varint length. No alignment, no tags.
//
// Readers never allocate for a length the data cannot hold: a refused length
// or count marks the stream damaged (CInputStream::IsDamaged).
#pragma once

#include <cstdint>
#include <string>

#include "framework/services/resources/data_stream.h"

namespace ZQ {

// Stops at the end of the data and after five bytes (a fifth byte that asks
// for more marks the stream damaged).
unsigned ReadVarInt(CInputStream& in);
// A length beyond the remaining bytes gives an empty string, marks the
// stream damaged and leaves it at its end.
void ReadString(std::string& text, CInputStream& in);
void ReadWString(std::u16string& text, CInputStream& in);

void WriteInt32BE(COutputStream& out, int value);
void WriteVarInt(unsigned value, COutputStream& out);
void WriteWString(const std::u16string& text, COutputStream& out);

// The primitives that every reader and writer otherwise does in place.
// Bytes missing at the end of the data read as zero.
int ReadInt32BE(CInputStream& in);
float ReadFloat(CInputStream& in);
bool ReadFlag(CInputStream& in);
void WriteFloat(COutputStream& out, float value);
void WriteFlag(COutputStream& out, bool value);
void WriteString(const std::string& text, COutputStream& out);

// For a list read from the data: true when `count` items of at least
// `minItemBytes` bytes each can still be in it. False (a negative count, or
// one the remaining bytes cannot hold) marks the stream damaged.
bool CheckCount(CInputStream& in, long long count, unsigned minItemBytes);

}  // namespace ZQ
