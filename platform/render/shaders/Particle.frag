// A particle's colour over its life times the material and its picture
// (TEXTURED), then the fog.
precision highp float;

in vec2 vUv;
in vec4 vColor;
in float vFog;

uniform vec4 uColor;
uniform vec3 uFogColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif

out vec4 fragColor;

void main() {
    vec4 base = uColor * vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    fragColor = vec4(mix(uFogColor, base.rgb, vFog), base.a);
}
