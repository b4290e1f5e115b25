#pragma once
// An SQLite file system laid over the default one that hands each transaction's write-ahead log
// writes to the kernel as one write.
//
// SQLite writes every log frame as two writes, its 24-byte header and then its page, so a frame
// commit of two pages is four system calls; each costs a few microseconds on the main thread,
// more than the rest of the commit. This file system keeps consecutive log writes in memory and
// writes them out together as soon as SQLite has written the page of the commit frame (the one
// whose header names the database size after the commit). So when SQLite's commit returns, the
// whole transaction is in the kernel as before and survives the process being killed; a failed
// write fails that commit, just as a failed direct write would. Only writes that lengthen the
// log are held; one into what is already there (SQLite rewrites pages and checksums in place in
// big transactions) goes out at once. Anything else SQLite does to the log (read, sync,
// truncate, size, unlock, close, file controls) writes out what is held first. Every other
// file passes straight through.
//
// The default file system is looked up at each open, so a test's file system registered as the
// default (PowerCutVfs) still sees every byte, only in fewer writes.
namespace g51 {

class LogWriteGathering {
 public:
  /// The name to hand sqlite3_open_v2; registers the file system on first use (thread-safe).
  static const char* vfsName();
};

}  // namespace g51
