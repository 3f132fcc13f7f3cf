// A program padded to fill the flash below 0x7000 with a table of HID usages (the letters A..P
// over and over), the kind of bytes a key map holds, played out on the USART.
#include <avr/io.h>
#include <avr/pgmspace.h>
#include <stdint.h>

#define R16 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19
#define R256 R16, R16, R16, R16, R16, R16, R16, R16, R16, R16, R16, R16, R16, R16, R16, R16
#define R4K R256, R256, R256, R256, R256, R256, R256, R256, R256, R256, R256, R256, R256, R256, \
            R256, R256
static const uint8_t usages[] PROGMEM = {R4K, R4K, R4K, R4K, R4K, R4K, R256, R256, R256, R256,
                                         R256, R256, R256, R256, R256, R256, R256};

int main(void) {
    UBRR1 = 103;
    UCSR1B = _BV(TXEN1);
    for (;;) {
        for (uint16_t i = 0; i < sizeof usages; ++i) {
            while (!(UCSR1A & _BV(UDRE1))) {
            }
            UDR1 = pgm_read_byte(&usages[i]);
        }
    }
}
