// A serial line in place of the Windows COM port: opened by name with a mode
// string ("9600,n,8,1"), raw (every byte travels unchanged), XON/XOFF flow
// control both ways, bytes written with a time-out and read one at a time with a
// time-out. The fiscal printer and the scale both use it.
#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

class QSerialPort;

namespace io {

// The device of "COM1".."COM7" (any letter case): the environment variable
// KASA_COMn when it is set (an empty value names no device), else /dev/ttyS(n-1).
// Any other name is taken as a device path.
QString serial_device(const QString& port_name);

class SerialLine {
public:
    SerialLine();
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // Opens the port for reading and writing and applies the mode string
    // (baud, parity n/e/o, data bits, stop bits) with XON/XOFF. False when the
    // device does not open or does not take the settings.
    bool open(const QString& port_name, const QString& mode);
    void close();
    bool is_open() const;
    QString device() const { return device_; }

    // Writes the bytes; false when they did not all go out within
    // constant_ms + per_byte_ms for each byte, or the device failed.
    bool write(const QByteArray& bytes, int constant_ms = 10, int per_byte_ms = 10);
    // Reads one byte: at once when one is waiting, else waits up to timeout_ms.
    // False when none came or the device failed.
    bool read_byte(quint8& byte, int timeout_ms);
    // Drops whatever has arrived and not been read.
    void discard_input();

private:
    std::unique_ptr<QSerialPort> port_;
    QString device_;
};

}  // namespace io
