// A program padded to fill the flash below 0x7000 with a table of zeros, summed into PORTB.
#include <avr/io.h>
#include <avr/pgmspace.h>
#include <stdint.h>

static const uint8_t zeros[28000] PROGMEM = {1};

int main(void) {
    DDRB = 0xFF;
    for (;;) {
        uint8_t sum = 0;
        for (uint16_t i = 0; i < sizeof zeros; ++i) sum += pgm_read_byte(&zeros[i]);
        PORTB = sum;
    }
}
